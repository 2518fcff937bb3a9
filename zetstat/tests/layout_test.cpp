// Every screen of zetstat on every adapter, driven by keys through the real
// program in-process and checked as a user looks at it: nothing left behind,
// nothing cut, no text over another text, a line or a chart, every text in its
// window. The pictures are written to the build folder for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data_support.h"
#include "menu_keys.h"
#include "layout_check.h"
#include "screen_fixture.h"
#include "test_folder.h"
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

const std::vector<std::string> kSixDigits = {"150000", "250000", "999999", "420000", "380000", "-99999"};
const std::vector<std::string> kHuge = {"1e30", "2e30", "3e30"};
const std::vector<std::string> kSpread = {"-95", "-85", "-45", "-30", "5", "15", "35", "60", "95", "-62"};

struct Screen {
  const char* name;
  std::string keys;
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
      {"PieChartTwentyFourClasses", Samples(Count(1, 24)) + kPieChart + "\"1\" Enter"},
      {"BarChartOrdinary", Samples({"1", "2", "2", "3", "8"}) + kBarChart + "Enter"},
      {"BarChartNegative", Samples(kSpread) + kBarChart + "Enter"},
      {"BarChartSixDigits", Samples(kSixDigits) + kBarChart + "Enter"},
      {"BarChartHuge", Samples(kHuge) + kBarChart + "Enter"},
      {"BarChartDistribution", Distribution({"10", "20", "30"}, {"1", "2", "1"}) + kBarChart},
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
