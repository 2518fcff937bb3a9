// The three analyses and their menu run in-process: what each writes, the
// sample choice, the ways out, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "analysis_fixture.h"
#include "platform/cp437.h"
#include "zetstat/analysis/analysis_menu.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/frequency_bar_chart.h"
#include "zetstat/analysis/frequency_table.h"
#include "zetstat/analysis/regression.h"
#include "zetstat/charts/bar_chart.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/resources/profile.h"

namespace zetstat {
namespace {

using testing::AnalysisScreen;
using testing::Catalogue;
using testing::HasText;
using testing::SetDistribution;
using testing::SetSample;

// How often a text stands in the trace.
int Count(const std::string& trace, const std::string& text) {
  // Each match is searched again from one byte past the last, so every occurrence is counted; the
  // quotes and newline make it count whole drawn texts only.
  int n = 0;
  const std::string quoted = "\"" + text + "\"\n";
  for (size_t at = trace.find(quoted); at != std::string::npos; at = trace.find(quoted, at + 1)) ++n;
  return n;
}

// --- the frequency table ---------------------------------------------------------

TEST(FrequencyTable, PieOfANumericSampleWithTheSummary) {
  // The adapter and key script come from this fixture; Enter accepts the proposed width of 2 (see
  // the class bounds below).
  AnalysisScreen s("vga", "Enter");
  SetSample(1, {"3", "7", "7", "12", "25"});
  const Exit exit = ShowFrequencyTable();
  const std::string t = s.trace();
  EXPECT_EQ(exit, Exit::Done);
  for (const char* label : {"2.0÷4.0(20.0%)", "6.0÷8.0(40.0%)", "12.0÷14.0(20.0%)", "24.0÷26.0(20.0%)"})
    EXPECT_EQ(Count(t, label), 1) << label << "\n" << t;
  EXPECT_TRUE(HasText(t, Catalogue("ZETS026")));
  EXPECT_TRUE(HasText(t, Catalogue("ZETS076")));
  EXPECT_TRUE(HasText(t, "5")) << "the number of observations";
  EXPECT_TRUE(HasText(t, "10.800")) << "the mean";
  EXPECT_TRUE(HasText(t, "7.000")) << "the mode: all values of the modal class are 7";
  EXPECT_FALSE(HasText(t, Catalogue("ZETI029"))) << "an exact mode";
  // With only sample 1 filled, no chooser appears and sample "1" becomes current.
  EXPECT_EQ(Data.currentSample, "1");
  EXPECT_EQ(HelpContext, 1) << "the last screen was the class dialogue";
}

TEST(FrequencyTable, AnApproximateModeIsPointedOut) {
  AnalysisScreen s("vga", "\"5\" Enter");
  SetSample(1, {"1", "2", "3", "11"});
  ShowFrequencyTable();
  const std::string t = s.trace();
  EXPECT_TRUE(HasText(t, "2.500")) << "the centre of [0, 5)\n" << t;
  EXPECT_TRUE(HasText(t, Catalogue("ZETI029"))) << t;
}

TEST(FrequencyTable, TwoSamplesAreChosenBetween) {
  // Down Enter picks sample 2, whose texts make the data alphanumeric: "a" is 2 of 3 values,
  // 66.7%.
  AnalysisScreen s("vga", "Down Enter");
  SetSample(1, {"5", "6"});
  SetSample(2, {"a", "b", "a"});
  const Exit exit = ShowFrequencyTable();
  const std::string t = s.trace();
  EXPECT_EQ(exit, Exit::Done);
  EXPECT_EQ(Data.currentSample, "2");
  EXPECT_EQ(Data.currentKind, DataKind::Alphanumeric);
  EXPECT_TRUE(HasText(t, "a (66.7%)")) << t;
  EXPECT_TRUE(HasText(t, "b (33.3%)")) << t;
  EXPECT_TRUE(HasText(t, Catalogue("ZETS027")));
  EXPECT_FALSE(HasText(t, Catalogue("ZETS049"))) << "no indices for texts";
}

TEST(FrequencyTable, EscInTheWidthDialogBringsBackTheSampleChoice) {
  // Enter picks sample 1, Esc in the width dialog goes back to the chooser (so ZETS027 is drawn
  // twice), and the second Esc leaves with Exit::Esc.
  AnalysisScreen s("vga", "Enter Esc Esc");
  SetSample(1, {"5", "6"});
  SetSample(2, {"7", "8"});
  const Exit exit = ShowFrequencyTable();
  EXPECT_EQ(exit, Exit::Esc);
  EXPECT_EQ(Count(s.trace(), Catalogue("ZETS027")), 2) << "the chooser drawn twice";
  EXPECT_FALSE(HasText(s.trace(), Catalogue("ZETS076"))) << "nothing drawn";
}

TEST(FrequencyTable, F3InTheSampleChoice) {
  AnalysisScreen s("vga", "F3");
  SetSample(1, {"5", "6"});
  SetSample(2, {"7", "8"});
  const Exit exit = ShowFrequencyTable();
  EXPECT_EQ(exit, Exit::F3);
}

TEST(FrequencyTable, TooManyDistinctTexts) {
  AnalysisScreen s("vga", "");
  std::vector<std::string> v;
  // The 26 texts t0 to t25 are all different, which is one more than the 25-class distributions
  // used below.
  for (int i = 0; i < 26; ++i) v.push_back("t" + std::to_string(i));
  SetSample(1, v);
  ShowFrequencyTable();
  EXPECT_TRUE(HasText(s.trace(), Catalogue("ZETI014")));
  // After the refusal, no classes are built, so classCount stays 0 and no summary is drawn.
  EXPECT_EQ(Data.classCount, 0);
  EXPECT_FALSE(HasText(s.trace(), Catalogue("ZETS076")));
}

TEST(FrequencyTable, ADistributionWithTheTotalAndNoSectorForAnEmptyClass) {
  AnalysisScreen s("vga", "");
  // The empty class 20 gets no sector: the shares are 1/4 = 25% and 3/4 = 75%, and the mean is (10
  // + 90)/4 = 25.
  SetDistribution({{"10", "1"}, {"20", "0"}, {"30", "3"}});
  ShowFrequencyTable();
  const std::string t = s.trace();
  EXPECT_TRUE(HasText(t, "10 (25.0%)")) << t;
  EXPECT_TRUE(HasText(t, "30 (75.0%)")) << t;
  EXPECT_EQ(t.find("20 ("), std::string::npos);
  EXPECT_TRUE(HasText(t, Catalogue("ZETS076")));
  EXPECT_TRUE(HasText(t, "4")) << "the total";
  EXPECT_TRUE(HasText(t, "25.000")) << "the mean";
}

// --- the bar chart -----------------------------------------------------------------

TEST(FrequencyBarChart, ANumericSampleWithItsBoundsFrequenciesAndSummary) {
  AnalysisScreen s("vga", "Enter");
  SetSample(1, {"3", "7", "7", "12", "25"});
  ShowFrequencyBarChart();
  const std::string t = s.trace();
  // The highest frequency is the two 7s in class [6,8).
  EXPECT_EQ(Analysis.maxClassFrequency, 2);
  for (const char* f : {" 2", " 0", " 1"}) EXPECT_EQ(Count(t, f), 1) << "frequency label " << f << "\n" << t;
  // With width 2 starting at 2, the bounds 2, 4, ..., 26 are each drawn once, with one decimal.
  for (int b = 2; b <= 26; b += 2) EXPECT_EQ(Count(t, FormatReal(b, 1, 1)), 1) << "bound " << b << "\n" << t;
  EXPECT_TRUE(HasText(t, "X")) << "sample 1 is X";
  EXPECT_TRUE(HasText(t, "f"));
  EXPECT_TRUE(HasText(t, "7.000")) << "the mode";
}

TEST(FrequencyBarChart, BoundsBeyond99HaveNoDecimals) {
  AnalysisScreen s("vga", "Enter");
  SetSample(2, {"100", "150", "180"});
  ShowFrequencyBarChart();
  const std::string t = s.trace();
  // width trunc(80 / 12) + 1 = 7 from 98, the multiple of 7 below 100, to 182
  EXPECT_TRUE(HasText(t, "98")) << t;
  EXPECT_TRUE(HasText(t, "182")) << t;
  EXPECT_TRUE(HasText(t, "Y")) << "sample 2 is Y";
  // Bounds are drawn without decimals here, so "98.0" must not appear.
  EXPECT_EQ(t.find("\"98.0\""), std::string::npos);
}

TEST(FrequencyBarChart, TextsGetValueLabelsAndNoSummary) {
  AnalysisScreen s("vga", "");
  SetSample(1, {"a", "b", "a"});
  ShowFrequencyBarChart();
  const std::string t = s.trace();
  EXPECT_TRUE(HasText(t, "a"));
  EXPECT_TRUE(HasText(t, "b"));
  EXPECT_TRUE(HasText(t, " 2"));
  EXPECT_TRUE(HasText(t, " 1"));
  EXPECT_FALSE(HasText(t, Catalogue("ZETS049")));
}

// The texts in written must each appear exactly once and those in notWritten never; vga is the
// default adapter.
struct LabelCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> classes;
  std::vector<std::string> written, notWritten;
  const char* adapter = "vga";
};
// Names the case in gtest output by its name field only.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class FrequencyLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FrequencyLabels, AreTheStartsOfTheFrequencyGroups) {
  AnalysisScreen s(GetParam().adapter, "");
  SetDistribution(GetParam().classes);
  ShowFrequencyBarChart();
  const std::string t = s.trace();
  for (const std::string& w : GetParam().written) EXPECT_EQ(Count(t, w), 1) << w << "\n" << t;
  for (const std::string& w : GetParam().notWritten) EXPECT_EQ(Count(t, w), 0) << w << "\n" << t;
}

INSTANTIATE_TEST_SUITE_P(
    , FrequencyLabels,
    ::testing::Values(
        // 98 lies within 101/25 of 100, in the top group
        LabelCase{"TopGroup", {{"1", "50"}, {"2", "98"}, {"3", "100"}}, {"100", "50"}, {"98"}},
        LabelCase{"OneLevel", {{"1", "4"}, {"2", "4"}, {"3", "4"}}, {" 4"}, {}},
        LabelCase{"ThreeLevels", {{"10", "1"}, {"20", "2"}, {"30", "1"}}, {" 2", " 1", "10", "20", "30"}, {}},
        // 95 starts a group of its own, but level with its line it would
        // stand over 100 on CGA's short chart: it is left out
        LabelCase{"TooCloseToWrite", {{"1", "95"}, {"2", "100"}, {"3", "20"}}, {"100", "20"}, {"95"}, "cga"},
        // on VGA's taller chart each stands level with its own line
        LabelCase{"LevelWithTheirLines", {{"1", "95"}, {"2", "100"}, {"3", "20"}}, {"100", "95", "20"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each frequency written on the axis stands level with its reference line:
// the dashed line crosses the empty slot before the first bar within the
// rows of the number's letters.
class FrequencyLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(FrequencyLevels, StandLevelWithTheirLines) {
  AnalysisScreen s(GetParam(), "");
  std::vector<std::pair<std::string, std::string>> classes;
  // The frequencies are 4, 8, ..., 100 across 25 classes, so there are many levels to label.
  for (int i = 1; i <= 25; ++i) classes.push_back({"c" + std::to_string(i), std::to_string(i * 4)});
  SetDistribution(classes);
  ShowFrequencyBarChart();
  int x1 = 0, x2 = 0;
  // x1 also marks the axis: frequency labels are the texts drawn left of it.
  BarColumns(WindowRectOf(WindowSlot::ChartBars), 27, 1, x1, x2);
  const int axis = x1;
  int checked = 0;
  std::istringstream lines(s.trace());
  for (std::string line; std::getline(lines, line);) {
    int x = 0, y = 0, colour = 0;
    char text[64] = {};
    // Only trace lines of the form text x y colour "..." left of the axis are checked.
    if (std::sscanf(line.c_str(), "text %d %d %d \"%63[^\"]\"", &x, &y, &colour, text) != 4 || x >= axis) continue;
    if (std::atoi(text) == 0) continue;  // no line at 0
    int best = 0;
    // The eight rows from the text's y are the rows of its letters. One of them must have at least
    // a third of the pixels between x1 and x2 lit.
    for (int row = y; row <= y + 7; ++row) {
      int lit = 0;
      for (int px = x1 + 1; px < x2; ++px) lit += s.pixel(px, row) != 0;
      best = std::max(best, lit);
    }
    EXPECT_GE(best, (x2 - x1) / 3) << "no line level with \"" << text << "\" at row " << y;
    ++checked;
  }
  // At least three frequencies must have been checked, so the test cannot pass on an empty chart.
  EXPECT_GE(checked, 3) << "frequencies written";
}

INSTANTIATE_TEST_SUITE_P(OnEveryAdapter, FrequencyLevels, ::testing::Values("vga", "ega", "cga", "hercules"),
                         [](const auto& info) { return std::string(info.param); });

TEST(FrequencyBarChart, ADistributionNamesItsClassAxis) {
  AnalysisScreen s("vga", "");
  SetDistribution({{"10", "1"}, {"20", "2"}, {"30", "1"}});
  ShowFrequencyBarChart();
  const std::string t = s.trace();
  EXPECT_TRUE(HasText(t, Catalogue("ZETS074")));
  EXPECT_TRUE(HasText(t, "20.000")) << "mean, median and mode 20";
  EXPECT_DOUBLE_EQ(Analysis.modeValue, 20);
  // Reference lines at heights 1 and 2 cross the empty slot after the last bar.
  // VGA: the bar area spans rows 95..376 for 7/3 units; the slot lies at x 340..382.
  auto lineAt = [&](double h) {
    // The bar area spans rows 95 to 376, 281 rows for 7/3 units. Height 1 gives row 95 +
    // int(4/3*281/(7/3)) = 95 + 160 = 255, height 2 gives row 135, and height 1.5 gives row 195,
    // where there is no line.
    const int row = 95 + int((7.0 / 3 - h) * (376 - 95) / (7.0 / 3));
    // The column range 345 to 378 lies inside the empty slot at 340 to 382, clear of the bars.
    return s.machine().lit(345, row, 378, row) > 0;
  };
  EXPECT_TRUE(lineAt(1));
  EXPECT_TRUE(lineAt(2));
  EXPECT_FALSE(lineAt(1.5));
}

TEST(FrequencyBarChart, ADistributionOfTextClassesHasNoSummary) {
  AnalysisScreen s("vga", "");
  SetDistribution({{"rosso", "3"}, {"blu", "1"}});
  ShowFrequencyBarChart();
  EXPECT_TRUE(HasText(s.trace(), "rosso"));
  EXPECT_FALSE(HasText(s.trace(), Catalogue("ZETS049")));
}

// --- the regression -----------------------------------------------------------------

struct RegressionCase {
  // The expected values are compared after FormatReal(…, 4, 3), that is, to three decimals.
  const char* name;
  std::vector<std::string> x, y;
  const char* equation;
  double meanX, sdX, meanY, sdY, r;
};
void PrintTo(const RegressionCase& c, std::ostream* os) { *os << c.name; }

class Regression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(Regression, GivesTheLineAndTheCoefficient) {
  const RegressionCase& c = GetParam();
  // No AnalysisScreen runs here, so the data set is cleared by hand before each case.
  ClearDataSet();
  SetSample(1, c.x);
  SetSample(2, c.y);
  RegressionResult r = ComputeRegression();
  EXPECT_EQ(r.equation, c.equation);
  EXPECT_EQ(FormatReal(r.meanX, 4, 3), FormatReal(c.meanX, 4, 3));
  EXPECT_EQ(FormatReal(r.sdX, 4, 3), FormatReal(c.sdX, 4, 3));
  EXPECT_EQ(FormatReal(r.meanY, 4, 3), FormatReal(c.meanY, 4, 3));
  EXPECT_EQ(FormatReal(r.sdY, 4, 3), FormatReal(c.sdY, 4, 3));
  EXPECT_EQ(FormatReal(r.r, 4, 3), FormatReal(c.r, 4, 3));
}

INSTANTIATE_TEST_SUITE_P(
    , Regression,
    ::testing::Values(
        RegressionCase{"NoIntercept", {"1", "2", "3"}, {"2", "4", "6"}, "Y = 2.000 * X  ", 2, 0.816, 4, 1.633, 1},
        RegressionCase{"PositiveIntercept", {"1", "2", "3"}, {"3", "5", "7"}, "Y = 2.000 * X  + 1.000", 2, 0.816, 5, 1.633, 1},
        RegressionCase{"NegativeIntercept", {"1", "2", "3"}, {"1", "3", "5"}, "Y = 2.000 * X  -1.000", 2, 0.816, 3, 1.633, 1},
        RegressionCase{"Falling", {"1", "2", "3"}, {"5", "3", "1"}, "Y = -2.000 * X  + 7.000", 2, 0.816, 3, 1.633, -1},
        RegressionCase{"OnePair", {"4"}, {"9"}, "X  =  4.000", 4, 0, 9, 0, 0},
        RegressionCase{"EveryXEqual", {"4", "4", "4"}, {"1", "2", "6"}, "X  =  4.000", 4, 0, 3, 2.160, 0},
        // equal X values that binary fractions do not hold exactly still give the upright line
        RegressionCase{"EveryXEqualTenth", {"0.1", "0.1", "0.1"}, {"1", "2", "6"}, "X  =  0.100", 0.1, 0, 3, 2.160, 0},
        RegressionCase{"Flat", {"1", "2", "3", "4"}, {"5", "5", "5", "5"}, "Y = 0.000 * X  + 5.000", 2.5, 1.118, 5, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegressionScreen, WritesTheResultsBesideTheDiagram) {
  AnalysisScreen s("vga", "");
  SetSample(1, {"1", "2", "3"});
  SetSample(2, {"3", "5", "7"});
  ShowRegression();
  const std::string t = s.trace();
  // ShowRegression pairs the two samples itself, giving 3 pairs.
  EXPECT_EQ(Data.pairCount, 3);
  EXPECT_EQ(Analysis.summaryDisplayMode, kSummaryOnly);
  for (const char* text : {"Y = 2.000 * X  + 1.000", "2.000", "0.816", "5.000", "1.633", "1.000"})
    EXPECT_TRUE(HasText(t, text)) << text << "\n" << t;
  for (const char* id : {"ZETS026", "ZETS027", "ZETS058", "ZETS061"}) EXPECT_EQ(Count(t, Catalogue(id)), 1) << id;
  // Catalogue texts ZETS049 and ZETS050 are each drawn twice, and the others once.
  EXPECT_EQ(Count(t, Catalogue("ZETS049")), 2);
  EXPECT_EQ(Count(t, Catalogue("ZETS050")), 2);
  EXPECT_FALSE(HasText(t, Catalogue("ZETS053"))) << "the summary indices are only computed";
}

struct AxisCase {
  const char* name;
  std::vector<std::string> x, y;
  std::vector<std::string> written, notWritten;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

class RegressionAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(RegressionAxes, AreLabelledAtTheValues) {
  AnalysisScreen s("vga", "");
  SetSample(1, GetParam().x);
  SetSample(2, GetParam().y);
  ShowRegression();
  const std::string t = s.trace();
  for (const std::string& w : GetParam().written) EXPECT_EQ(Count(t, w), 1) << w << "\n" << t;
  for (const std::string& w : GetParam().notWritten) EXPECT_EQ(Count(t, w), 0) << w << "\n" << t;
}

INSTANTIATE_TEST_SUITE_P(
    , RegressionAxes,
    ::testing::Values(
        // 1.05 lies within (3 + 1)/20 of 1, the repeated 1 is labelled once
        AxisCase{"CloseValues", {"1", "1", "1.05", "3"}, {"20", "40", "60", "80"}, {"1.0", "3.0", "20.0", "80.0"}, {"1.1"}},
        AxisCase{"Beyond99", {"5", "150"}, {"1", "2"}, {"5", "150", "1", "2"}, {"150.0", "5.0"}},
        // every X 0: no X label
        AxisCase{"AllXZero", {"0", "0"}, {"10", "20"}, {"10.0", "20.0"}, {"0.0"}},
        AxisCase{"Negative", {"-4", "2"}, {"-30", "-10"}, {"-4.0", "2.0", "-30.0", "-10.0"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegressionScreen, NegativePointsStayInsideThePlot) {
  AnalysisScreen s("vga", "");
  SetSample(1, {"-10", "-5", "0", "5"});
  SetSample(2, {"-8", "4", "-2", "6"});
  ShowRegression();
  // The stars are drawn in yellow (14): all four within the plot area.
  const int x1 = (16 / 3 + 2) * 8, x2 = (2 * (79 / 3) - 8) * 8 + 7, y1 = 5 * 19 + 9, y2 = 20 * 19;
  int stars = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) stars += s.pixel(x, y) == 14;
  // Each of the four points must contribute at least nine yellow pixels.
  EXPECT_GE(stars, 4 * 9) << "four stars of nine pixels or more";
  int outside = 0;
  // Every pixel of the 640 by 480 VGA screen outside the plot is checked, so no point may fall
  // outside it.
  for (int y = 0; y <= 479; ++y)
    for (int x = 0; x <= 639; ++x)
      if (x < x1 || x > x2 || y < y1 || y > y2) outside += s.pixel(x, y) == 14;
  EXPECT_EQ(outside, 0);
}

// Least squares and Pearson's coefficient from centred sums, in long double.
TEST(IndependentCheck, RandomRegressionsAgreeWithCentredFormulas) {
  // A fixed seed makes every run test the same 200 data sets, each with 2 to 100 pairs.
  std::mt19937 random(5);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 2 + int(random() % 99);
    std::vector<std::string> xs, ys;
    std::vector<long double> X, Y;
    for (int i = 0; i < n; ++i) {
      // Values run from -500.0 to 1499.9 with one decimal. They are read back from the same text
      // the program gets, so both sides use identical numbers.
      xs.push_back(FormatReal(double(long(random() % 20000) - 5000) / 10, 1, 1));
      ys.push_back(FormatReal(double(long(random() % 20000) - 5000) / 10, 1, 1));
      X.push_back(std::stold(xs.back()));
      Y.push_back(std::stold(ys.back()));
    }
    ClearDataSet();
    SetSample(1, xs);
    SetSample(2, ys);
    RegressionResult r = ComputeRegression();
    long double mx = 0, my = 0;
    for (int i = 0; i < n; ++i) mx += X[i], my += Y[i];
    mx /= n;
    my /= n;
    long double sxx = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
      sxx += (X[i] - mx) * (X[i] - mx);
      syy += (Y[i] - my) * (Y[i] - my);
      sxy += (X[i] - mx) * (Y[i] - my);
    }
    SCOPED_TRACE("trial " + std::to_string(trial));
    ASSERT_FALSE(r.vertical);
    const long double b = sxy / sxx, a = my - b * mx;
    // The tolerances are relative to the size of the slope or intercept, with a minimum absolute
    // scale of 1. The intercept's is wider because it is derived from the slope.
    EXPECT_NEAR(r.b, double(b), 1e-9 * std::max<double>(1, std::fabs(double(b))));
    EXPECT_NEAR(r.a, double(a), 1e-7 * std::max<double>(1, std::fabs(double(a))));
    EXPECT_NEAR(r.meanX, double(mx), 1e-9);
    // The spreads divide by n, not n - 1, matching the regression cases above.
    EXPECT_NEAR(r.sdX, std::sqrt(double(sxx / n)), 1e-9);
    EXPECT_NEAR(r.sdY, std::sqrt(double(syy / n)), 1e-9);
    EXPECT_NEAR(r.r, double(sxy / std::sqrt(sxx * syy)), 1e-9);
  }
}

// --- the menu -----------------------------------------------------------------------

TEST(AnalysisMenu, EscLeavesWithEscAndPutsBackTheWorkArea) {
  AnalysisScreen s("vga", "Esc");
  SetSample(1, {"1"});
  const int before = s.machine().lit(0, 100, 639, 440);
  const Exit exit = ShowAnalysisMenu();
  EXPECT_EQ(exit, Exit::Esc);
  // After Esc, the help topic is left at the analysis menu's 10, and the lit pixels of the work
  // area match the count from before the menu.
  EXPECT_EQ(HelpContext, 10);
  EXPECT_EQ(s.machine().lit(0, 100, 639, 440), before);
}

TEST(AnalysisMenu, F3LeavesWithF3) {
  AnalysisScreen s("vga", "F3");
  SetSample(1, {"1"});
  const Exit exit = ShowAnalysisMenu();
  EXPECT_EQ(exit, Exit::F3);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> one, two;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RegressionRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RegressionRefused, WithZETE038AndTheMenuStays) {
  // Down Down Enter chooses the regression; after the refusal, Esc must still find the menu open.
  AnalysisScreen s("vga", "Down Down Enter Esc");
  if (!GetParam().one.empty()) SetSample(1, GetParam().one);
  if (!GetParam().two.empty()) SetSample(2, GetParam().two);
  const Exit exit = ShowAnalysisMenu();
  EXPECT_EQ(exit, Exit::Esc) << "the menu was still there for Esc";
  EXPECT_TRUE(HasText(s.trace(), Catalogue("ZETE038")));
  // A refused regression leaves no pairs behind.
  EXPECT_EQ(Data.pairCount, 0);
}

INSTANTIATE_TEST_SUITE_P(, RegressionRefused,
                         ::testing::Values(RefusalCase{"Alphanumeric", {"1", "2"}, {"a", "b"}},
                                           RefusalCase{"UnequalSizes", {"1", "2", "3"}, {"1", "2"}},
                                           RefusalCase{"OneSample", {"1", "2"}, {}}, RefusalCase{"BothEmpty", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisMenu, TheRegressionRunsAndTheMenuCloses) {
  AnalysisScreen s("vga", "Down Down Enter");
  SetSample(1, {"1", "2", "3"});
  SetSample(2, {"1", "3", "5"});
  const Exit exit = ShowAnalysisMenu();
  // A successful regression closes the menu with some exit other than Esc.
  EXPECT_NE(exit, Exit::Esc);
  EXPECT_TRUE(HasText(s.trace(), "Y = 2.000 * X  -1.000"));
  EXPECT_EQ(Data.pairCount, 3);
}

TEST(AnalysisMenu, EscInAnAnalysisShowsTheMenuAgain) {
  // Enter opens the bar chart's sample chooser and Esc returns to the menu. Down Enter opens the
  // pie chart's chooser, and Esc returns again. The final Esc leaves, so the menu is drawn three
  // times.
  AnalysisScreen s("vga", "Enter Esc Down Enter Esc Esc");
  SetSample(1, {"1", "2"});
  SetSample(2, {"3", "4"});
  const Exit exit = ShowAnalysisMenu();
  EXPECT_EQ(exit, Exit::Esc);
  // CommandText holds CP437 bytes while the trace holds UTF-8, so the item's text is converted
  // before counting.
  EXPECT_EQ(Count(s.trace(), platform::cp437ToUtf8(CommandText[kCmdAnalysisFirst].str())), 3)
      << "the menu drawn three times";
}

}  // namespace
}  // namespace zetstat
