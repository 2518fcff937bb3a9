// The three analyses as a whole program, driven headless: data typed through
// the data menu, an analysis chosen from the main screen's second menu-bar
// entry, and the figures and labels a user reads checked in the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "test_folder.h"

namespace zetstat {
namespace {

using testing::CatalogueText;
using testing::RunZetstat;

// Key sequences from the idle main screen.
std::string TypeValues(const std::vector<std::string>& values) {
  // Each value is typed quoted and followed by Enter; for example, {"1", "2"} gives "\"1\" Enter
  // \"2\" Enter ".
  std::string keys;
  for (const std::string& v : values) keys += "\"" + v + "\" Enter ";
  return keys;
}
// One or two samples typed through the data menu.
std::string Samples(const std::vector<std::string>& one, const std::vector<std::string>& two = {}) {
  // From the idle screen: F10, Enter on the data slot, and two more Enters through the data menu;
  // then the first sample's values, an Enter that ends them, the second sample's values (none when
  // it is empty), and a final Enter.
  return "F10 Enter Enter Enter " + TypeValues(one) + "Enter " + TypeValues(two) + "Enter ";
}
// A distribution typed through the data menu: the class values, Enter, the frequencies.
std::string Distribution(const std::vector<std::string>& classes, const std::vector<std::string>& frequencies) {
  // Down selects the distribution item instead of the samples. The frequencies are typed one per
  // class, and a class left without one holds no observations.
  return "F10 Enter Enter Down Enter " + TypeValues(classes) + "Enter " + TypeValues(frequencies);
}
// F10 opens the bar and Right selects the analysis slot. The suffixes then choose the first,
// second or third menu item.
const std::string kAnalysisMenu = "F10 Right Enter ";
const std::string kBarChart = kAnalysisMenu + "Enter ";
const std::string kPieChart = kAnalysisMenu + "Down Enter ";
const std::string kRegression = kAnalysisMenu + "Down Down Enter ";

class AnalysesProgram : public ::testing::Test {
 protected:
  void SetUp() override { folder.copyDelivered(); }
  // The trace from the key that opened the analysis on.
  static std::string Result(const testing::ProgramRun& r) { return r.traceFrom("key Right"); }
  // The whole drawn text must match, quotes and newline included, so "2" does not match "20".
  static bool Shows(const std::string& trace, const std::string& text) {
    return trace.find("\"" + text + "\"\n") != std::string::npos;
  }
  testing::TestFolder folder;
};

TEST_F(AnalysesProgram, RegressionOfTwoTypedSamples) {
  // X = {1,2,3}, Y = {1,3,5}: the means are 2 and 3, the spreads sqrt(2/3) = 0.816 and sqrt(8/3) =
  // 1.633, the slope 2 and the intercept 3 - 2*2 = -1, and r = 1.
  auto r = RunZetstat(Samples({"1", "2", "3"}, {"1", "3", "5"}) + kRegression);
  // The key script runs out while the main screen waits for a key, and the platform turns that
  // into code 3 (codes 1 to 3 are the platform's).
  EXPECT_EQ(r.code, 3) << "the main screen waits for the next key";
  const std::string t = Result(r);
  for (const char* text : {"Y = 2.000 * X  -1.000", "2.000", "0.816", "3.000", "1.633", "1.000"})
    EXPECT_TRUE(Shows(t, text)) << text << "\n" << t;
  for (const char* id : {"ZETS026", "ZETS027", "ZETS049", "ZETS050", "ZETS058", "ZETS061"})
    EXPECT_TRUE(Shows(t, CatalogueText(id))) << id;
  // The main screen is drawn again around the result.
  EXPECT_TRUE(Shows(t.substr(t.find(CatalogueText("ZETS061"))), CatalogueText("ZETS020")));
}

TEST_F(AnalysesProgram, RegressionWithAnInterceptAndAFallingLine) {
  auto rising = RunZetstat(Samples({"1", "2", "3"}, {"3", "5", "7"}) + kRegression);
  // Y = {3,5,7} has mean 5, so the intercept is 5 - 2*2 = 1. The falling data have slope -2,
  // intercept 3 + 4 = 7 and r = -1.
  EXPECT_TRUE(Shows(Result(rising), "Y = 2.000 * X  + 1.000")) << rising.trace;
  auto falling = RunZetstat(Samples({"1", "2", "3"}, {"5", "3", "1"}) + kRegression);
  EXPECT_TRUE(Shows(Result(falling), "Y = -2.000 * X  + 7.000")) << falling.trace;
  EXPECT_TRUE(Shows(Result(falling), "-1.000")) << "r";
  auto upright = RunZetstat(Samples({"4"}, {"9"}) + kRegression);
  // A single pair has no spread in X, so the upright line X = 4 is shown, and the X spread and r
  // are both 0.
  EXPECT_TRUE(Shows(Result(upright), "X  =  4.000")) << upright.trace;
  EXPECT_TRUE(Shows(Result(upright), "0.000")) << "sdX and r";
}

TEST_F(AnalysesProgram, RegressionRefusedForSamplesOfUnequalSize) {
  // Samples of 2 and 3 values cannot be paired, so the regression is refused with ZETE038.
  auto r = RunZetstat(Samples({"1", "2"}, {"1", "2", "3"}) + kRegression + "Esc Right");
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, CatalogueText("ZETE038"))) << t;
  EXPECT_NE(t.find("tone 3000 250"), std::string::npos);
  // Esc leaves the menu and the bar stays: Right moves the selection, no refusal.
  const std::string afterEsc = r.traceFrom("key Esc");
  // Right after Esc is a known bar key, so it moves the selection and does not produce ZETE020.
  EXPECT_FALSE(Shows(afterEsc, CatalogueText("ZETE020"))) << afterEsc;
}

TEST_F(AnalysesProgram, PieChartOfANumericSampleWithItsSummary) {
  // Enter accepts the proposed width, trunc(22/12) + 1 = 2, starting from 2, the multiple of 2
  // just below 3. That puts 3 in [2,4), both 7s in [6,8) and so on, giving 1/5 = 20% and 2/5 =
  // 40%.
  auto r = RunZetstat(Samples({"3", "7", "7", "12", "25"}) + kPieChart + "Enter");
  const std::string t = Result(r);
  for (const char* label : {"2.0÷4.0(20.0%)", "6.0÷8.0(40.0%)", "12.0÷14.0(20.0%)", "24.0÷26.0(20.0%)"})
    EXPECT_TRUE(Shows(t, label)) << label << "\n" << t;
  EXPECT_TRUE(Shows(t, CatalogueText("ZETS036"))) << "the width was asked";
  // Mean 54/5 = 10.8; 7.652 = sqrt(292.8/5) from the squared deviations; 6.160 = 30.8/5 from the
  // absolute deviations; 0.570 = 6.16/10.8; 0.709 = 7.652/10.8; 22 = 25 - 3.
  for (const char* text : {"10.800", "7.000", "22.000", "2.037", "6.160", "0.570", "7.652", "0.709"})
    EXPECT_TRUE(Shows(t, text)) << text << "\n" << t;
  EXPECT_TRUE(Shows(t, CatalogueText("ZETS076")));
  EXPECT_TRUE(Shows(t, "5"));
}

TEST_F(AnalysesProgram, PieChartOfTextsHasNoIndices) {
  auto r = RunZetstat(Samples({"a", "b", "a"}) + kPieChart);
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, "a (66.7%)")) << t;
  EXPECT_TRUE(Shows(t, "b (33.3%)")) << t;
  EXPECT_FALSE(Shows(t, CatalogueText("ZETS049")));
}

TEST_F(AnalysesProgram, AnApproximateModeIsPointedOut) {
  // A typed width of 5 puts 1, 2 and 3 in [0,5), whose centre is 2.5. ZETI029 is expected beside
  // the mode.
  auto r = RunZetstat(Samples({"1", "2", "3", "11"}) + kPieChart + "\"5\" Enter");
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, "2.500")) << t;
  EXPECT_TRUE(Shows(t, CatalogueText("ZETI029"))) << t;
}

TEST_F(AnalysesProgram, BarChartOfADistribution) {
  // Weights 1, 2 and 1 give mean 80/4 = 20, sqrt((100 + 0 + 100)/4) = 7.071, and (10 + 0 + 10)/4 =
  // 5.
  auto r = RunZetstat(Distribution({"10", "20", "30"}, {"1", "2", "1"}) + kBarChart);
  const std::string t = Result(r);
  for (const char* text : {"10", "20", "30", " 2", " 1", "20.000", "5.000", "7.071"})
    EXPECT_TRUE(Shows(t, text)) << text << "\n" << t;
  EXPECT_TRUE(Shows(t, CatalogueText("ZETS074")));
  EXPECT_TRUE(Shows(t, "f"));
}

TEST_F(AnalysesProgram, BarChartOfANumericSampleWithNegativeMean) {
  auto r = RunZetstat(Samples({"-1", "0"}) + kBarChart + "Enter");
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, "-0.500")) << "the mean\n" << t;
  EXPECT_TRUE(Shows(t, "-1.0")) << "the first bound\n" << t;
  EXPECT_TRUE(Shows(t, "X"));
}

TEST_F(AnalysesProgram, TheSecondSampleIsChosenAndNamedY) {
  // Down in the sample chooser picks sample 2, {5,6,9}, whose mean is 20/3 = 6.667, and it is
  // labelled Y.
  auto r = RunZetstat(Samples({"1", "2"}, {"5", "6", "9"}) + kBarChart + "Down Enter Enter");
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, "Y")) << t;
  EXPECT_TRUE(Shows(t, "6.667")) << "the mean of sample 2\n" << t;
}

TEST_F(AnalysesProgram, EscInTheWidthDialogBringsBackTheMenus) {
  // The three Escs lead back to the idle main screen, where F3 ends the run with code 0.
  auto r = RunZetstat(Samples({"1", "2"}) + kBarChart + "Esc Esc Esc F3");
  EXPECT_EQ(r.code, 0) << "Esc, Esc and Esc lead back to the idle main screen, where F3 ends\n" << r.trace;
  EXPECT_FALSE(Shows(Result(r), CatalogueText("ZETS049")));
}

TEST_F(AnalysesProgram, ADistributionWithoutObservationsIsNotAnalysed) {
  // The second class gets no frequency (Enter before it): it holds nothing,
  // like the first, whose frequency is 0.
  auto r = RunZetstat(Distribution({"1", "2"}, {"0"}) + "Enter " + kAnalysisMenu);
  const std::string t = Result(r);
  EXPECT_TRUE(Shows(t, CatalogueText("ZETI033"))) << r.trace;
  EXPECT_FALSE(Shows(t, CatalogueText("ZETS049")));
}

TEST_F(AnalysesProgram, AnalysisOfAnEmptyDataSetIsRefused) {
  // With no data, menuBarLoop's check refuses the analysis slot with ZETE013 and the bar stays.
  auto r = RunZetstat(kAnalysisMenu);
  EXPECT_TRUE(Shows(Result(r), CatalogueText("ZETE013")));
}

TEST_F(AnalysesProgram, F3InTheAnalysisMenuRedrawsTheMainScreen) {
  // The first F3 leaves the analysis menu with Exit::F3, so the screen is redrawn; the second F3,
  // on the idle screen, ends the run.
  auto r = RunZetstat(Samples({"1"}) + kAnalysisMenu + "F3 F3");
  EXPECT_EQ(r.code, 0) << "the second F3 ends the program from the idle main screen";
}

}  // namespace
}  // namespace zetstat
