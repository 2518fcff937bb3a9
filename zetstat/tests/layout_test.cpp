// Every screen of zetstat on every adapter, driven by keys through the real
// program in-process and checked as a user looks at it: nothing left behind,
// nothing cut, no text over another text, a line or a chart, every text in its
// window; on a chart, every non-empty class named and every class name under
// its own bar. The pictures are written to the build folder for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data_support.h"
#include "menu_keys.h"
#include "layout_check.h"
#include "screen_fixture.h"
#include "platform/cp437.h"
#include "test_folder.h"
#include "zetstat/analysis/chart_items.h"
#include "zetstat/data/data_set.h"
#include "zetstat/shell/program_entry.h"

namespace zetstat {
namespace {

using testing::kAnalysisMenu;
using testing::kBarChart;
using testing::kDataMenu;
using testing::kLoad;
using testing::kNewDistribution;
using testing::kNewSamples;
using testing::kPieChart;
using testing::kRegression;
using testing::kSave;
using testing::kView;
using testing::TypeValues;


std::string Samples(const std::vector<std::string>& one, const std::vector<std::string>& two = {}) {
  return kNewSamples + TypeValues(one) + "Enter " + TypeValues(two) + "Enter ";
}
std::string Distribution(const std::vector<std::string>& classes, const std::vector<std::string>& frequencies) {
  return kNewDistribution + TypeValues(classes) + "Enter " + TypeValues(frequencies) + "Enter ";
}
std::vector<std::string> Count(int from, int to, int step = 1) {
  std::vector<std::string> values;
  for (int v = from; v <= to; v += step) values.push_back(std::to_string(v));
  return values;
}

// Five records saved and the data discarded each time: the archive is full.
std::string SavedFive() {
  std::string keys;
  for (const char* name : {"a1", "b2", "c3", "d4", "e5"})
    keys += Samples({"1", "2"}) + kSave + "\"" + name + "\" Enter " + kDataMenu + "Down Down Down Down Enter Enter ";
  return keys;
}

// Texts of `prefix` and a number, from..to.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
  std::vector<std::string> names;
  for (int v = from; v <= to; ++v) names.push_back(prefix + std::to_string(v));
  return names;
}
std::vector<std::string> Repeated(const std::string& value, int times) { return std::vector<std::string>(times, value); }

const std::vector<std::string> kSixDigits = {"150000", "250000", "999999", "420000", "380000", "-99999"};
const std::vector<std::string> kHuge = {"1e30", "2e30", "3e30"};
const std::vector<std::string> kSpread = {"-95", "-85", "-45", "-30", "5", "15", "35", "60", "95", "-62"};

// What a chart on the screen must show besides a clean layout.
enum class Names { None, EverySector, UnderOwnBar };

struct Screen {
  const char* name;
  std::string keys;
  Names names = Names::None;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// Each screen as the keys leave it; the data behind the analyses is ordinary,
// negative, six-digit or huge.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"MainScreen", "Enter"},
      {"MessageShownAndCleared", "x F10 Esc"},
      {"MenuBarMovedRound", "F10 Right Right Left"},
      {"DataMenuMarkerRoundAllItems", kDataMenu + "Down Down Down Down Down Down Up"},
      {"DataMenuClosed", kDataMenu + "Down Down Esc"},
      {"NewDataMenu", kDataMenu + "Enter Down Down Up"},
      {"NewDataMenuClosed", kDataMenu + "Enter Down Esc Esc"},
      {"AnalysisMenu", Samples({"1", "2"}) + kAnalysisMenu + "Down Down Down"},
      {"SamplesTyped", kNewSamples + TypeValues({"1", "2", "3", "8"}) + "Enter " + TypeValues({"4"}) + "Enter"},
      {"SampleBeingTyped", kNewSamples + TypeValues({"1", "2"}) + "Enter \"3\""},
      {"StripsScrolled", kNewSamples + TypeValues(Count(1, 14)) + "Enter " + TypeValues(Count(21, 35)) + "Enter"},
      {"FractionsAndLetters", Samples({"3/4", "1.5", "-7"}, {"abc", "x"})},
      {"DistributionTyped", Distribution({"c11", "c12", "pqg"}, {"3", "1", "2"})},
      {"DistributionBeingTyped", kNewDistribution + TypeValues({"c11", "c12"}) + "Enter \"3\" Enter \"4\""},
      {"DistributionScrolled", Distribution(Count(1, 22), Count(1, 22))},
      {"ViewSamples", Samples({"1", "2", "3"}, {"4", "5"}) + kView + "Enter Right Right"},
      {"SaveDialogue", Samples({"1", "2"}) + kSave + "\"nome\""},
      {"SaveDialogueSaved", Samples({"1", "2"}) + kSave + "\"nome\" Enter"},
      {"LoadDialogueEmptyArchive", kLoad},
      {"LoadSlotChooser", Samples({"1", "2"}) + kSave + "\"uno\" Enter " + kDataMenu +
                              "Down Down Down Down Enter Enter " + kLoad + "\"1\" Enter"},
      {"SaveReplaceNumber", SavedFive() + Samples({"5", "6"}) + kSave + "\"nuovo\" Enter"},
      {"ViewDistribution", Distribution({"a", "b", "c"}, {"1", "2", "3"}) + kView + "Enter Right"},
      {"DiscardAsked", Samples({"1"}) + kDataMenu + "Down Down Down Down Enter"},
      {"ClassWidthDialogueHuge", Samples(kHuge) + kPieChart},
      {"ClassWidthRefused", Samples({"1", "2", "3", "11"}) + kPieChart + "\"0.1\" Enter"},
      {"SampleChooser", Samples({"1", "2"}, {"3", "4"}) + kPieChart + "Down"},
      {"ClassWidthDialogue", Samples({"1", "2", "3", "11"}) + kPieChart},
      {"PieChartOrdinary", Samples({"1", "2", "3", "11"}) + kPieChart + "Enter"},
      {"PieChartNegative", Samples(kSpread) + kPieChart + "Enter"},
      {"PieChartSpreadWidthOne", Samples(kSpread) + kPieChart + "\"1\" Enter"},
      {"PieChartSixDigits", Samples(kSixDigits) + kPieChart + "Enter"},
      {"PieChartHuge", Samples(kHuge) + kPieChart + "Enter"},
      {"PieChartLetters", Samples({"rosso", "blu", "rosso", "verde"}) + kPieChart},
      // 25 classes close the class values by themselves.
      {"PieChartDistribution", kNewDistribution + TypeValues(Count(1, 25)) + TypeValues(Count(1, 25)) + "Enter " +
                                   kPieChart},
      {"PieChartTwentyFourClasses", Samples(Count(1, 24)) + kPieChart + "\"1\" Enter", Names::EverySector},
      {"PieChartFourNegatives", Samples({"-1", "-2", "-10", "-4.5"}) + kPieChart + "Enter", Names::EverySector},
      {"PieChartNinetyNineValues", Samples(Count(1, 99)) + kPieChart + "Enter", Names::EverySector},
      {"PieChartSixteenTexts", Samples(Numbered("v", 0, 15)) + kPieChart, Names::EverySector},
      {"PieChartTwentyFiveTexts", Samples(Numbered("tx", 100, 124)) + kPieChart, Names::EverySector},
      {"PieChartTotalOfAMillion", Distribution({"10", "20"}, {"999999", "1"}) + kPieChart, Names::EverySector},
      {"PieChartLargestDistribution", kNewDistribution + TypeValues(Numbered("cls", 100, 124)) +
                                          TypeValues(Repeated("999999", 25)) + "Enter " + kPieChart, Names::EverySector},
      {"PieChartTinyValues", Samples({"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"}) + kPieChart + "Enter",
       Names::EverySector},
      {"BarChartOrdinary", Samples({"1", "2", "2", "3", "8"}) + kBarChart + "Enter", Names::UnderOwnBar},
      {"BarChartNegative", Samples(kSpread) + kBarChart + "Enter"},
      {"BarChartSixDigits", Samples(kSixDigits) + kBarChart + "Enter"},
      {"BarChartHuge", Samples(kHuge) + kBarChart + "Enter"},
      {"BarChartDistribution", Distribution({"10", "20", "30"}, {"1", "2", "1"}) + kBarChart, Names::UnderOwnBar},
      {"BarChartSixteenTexts", Samples(Numbered("v", 0, 15)) + kBarChart, Names::UnderOwnBar},
      {"BarChartTwentyFourClasses", Samples(Count(1, 24)) + kBarChart + "\"1\" Enter", Names::UnderOwnBar},
      {"BarChartLargestDistribution", kNewDistribution + TypeValues(Numbered("cls", 100, 124)) +
                                          TypeValues(Numbered("9999", 75, 99)) + "Enter " + kBarChart, Names::UnderOwnBar},
      {"BarChartTinyValues", Samples({"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"}) + kBarChart + "Enter",
       Names::UnderOwnBar},
      {"RegressionOrdinary", Samples({"1", "2", "3"}, {"1", "3", "5"}) + kRegression},
      {"RegressionNegative", Samples({"-5", "-1", "4"}, {"3", "-2", "-7"}) + kRegression},
      {"RegressionSixDigits", Samples({"150000", "250000", "999999"}, {"-99999", "420000", "380000"}) + kRegression},
      {"RegressionHuge", Samples(kHuge, {"1", "2", "3"}) + kRegression},
      {"HelpOpen", "F1 PgDn"},
      {"HelpOpenedAndClosed", "F1 PgDn F3"},
      {"HelpOverAChart", Samples({"1", "2", "3", "11"}) + kPieChart + "Enter F1"},
  };
  return screens;
}

// The classes of the chart just drawn that hold observations.
int NonEmptyClasses() {
  int count = 0;
  const bool distribution = Data.currentKind == DataKind::Distribution;
  const bool numeric = !distribution && (Data.currentSample == "1" ? Data.kind1 : Data.kind2) == DataKind::Numeric;
  for (int i = 1; i <= Data.classCount; ++i)
    count += numeric ? Data.groupFreq[i] > 0 : Data.classFreq[i] != "0";
  return count;
}

// The sectors whose label is not on the screen as one text of its own. A
// pie of one class is a whole circle and is not labelled.
std::string UnnamedSectors(const std::vector<testing::LayoutCheck::ShownText>& shown) {
  const int items = NonEmptyClasses();
  if (items < 2) return "";
  std::string missing;
  for (int i = 1; i <= items; ++i) {
    const std::string label = platform::cp437ToUtf8(chartItems[i].label.view());
    const bool named = std::any_of(shown.begin(), shown.end(), [&](const auto& t) { return t.text == label; });
    if (!named) missing += "sector " + std::to_string(i) + " \"" + label + "\" is not named\n";
  }
  return missing;
}

// The class names hang under the bars in the order of the classes; a class
// named by a text (a distribution's or a text sample's) has it under its own
// bar, a numeric class its lower bound under its bar's left edge (and the
// last class its upper bound under its right edge).
std::string NamesNotUnderTheirBars(const std::vector<testing::LayoutCheck::ShownText>& shown,
                                   const std::vector<platform::graph::PixelRect>& bars) {
  std::vector<testing::LayoutCheck::ShownText> names;
  for (const auto& t : shown)
    if (!t.horizontal) names.push_back(t);
  const int k = Data.classCount;
  // The chart's bars are the last ones drawn (menus draw bars of their own).
  if (bars.size() > size_t(k + 2)) return NamesNotUnderTheirBars(shown, {bars.end() - (k + 2), bars.end()});
  const bool bounds = Data.currentKind != DataKind::Distribution &&
                      (Data.currentSample == "1" ? Data.kind1 : Data.kind2) == DataKind::Numeric;
  const size_t expected = size_t(bounds ? k + 1 : k);
  if (bars.size() != size_t(k + 2) || names.size() != expected)
    return std::to_string(names.size()) + " class names and " + std::to_string(bars.size()) + " bars for " +
           std::to_string(k) + " classes\n";
  std::string wrong;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& bar = bars[i + 1];  // the first bar is the empty slot before the classes
    const double centre = (names[i].x1 + names[i].x2) / 2.0;
    const bool placed = bounds ? std::abs(centre - bar.x1) <= (bar.x2 - bar.x1) / 2.0
                               : centre > bar.x1 && centre < bar.x2;
    if (!placed || (!bounds && names[i].text != Data.classLabel[i + 1].str()))
      wrong += "\"" + names[i].text + "\" at x " + std::to_string(int(centre)) + " is not under bar " +
               std::to_string(i + 2) + " (" + std::to_string(bar.x1) + "-" + std::to_string(bar.x2) + ")\n";
  }
  return wrong;
}

class Layout : public ::testing::TestWithParam<std::tuple<std::string, Screen>> {};

TEST_P(Layout, IsClean) {
  const auto& [adapter, screen] = GetParam();
  testing::TestFolder folder;
  folder.copyDelivered();
  ScreenFixture fixture(adapter, screen.keys);
  testing::LayoutCheck check;
  fixture.exitCodeOf([&] { ZetstatEntry(*fixture.machine); });
  std::filesystem::create_directories(ZETSTAT_SHOTS_DIR);
  fixture.machine->saveScreenshot(std::string(ZETSTAT_SHOTS_DIR) + "/layout-" + screen.name + "-" + adapter + ".png");
  std::string report;
  for (const std::string& fault : check.faults()) report += fault + "\n";
  if (screen.names == Names::EverySector) report += UnnamedSectors(check.shownTexts());
  if (screen.names == Names::UnderOwnBar) report += NamesNotUnderTheirBars(check.shownTexts(), check.bars());
  EXPECT_EQ(report, "");
}

std::string LayoutName(const ::testing::TestParamInfo<Layout::ParamType>& info) {
  return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Layout,
                         ::testing::Combine(::testing::Values("vga", "ega", "cga", "hercules"),
                                            ::testing::ValuesIn(Screens())),
                         LayoutName);

}  // namespace
}  // namespace zetstat
