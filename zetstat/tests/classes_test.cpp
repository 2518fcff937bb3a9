// Grouping a sample into classes: the bounds, counts and mode of numeric
// classes of a given width, the distinct texts of an alphanumeric sample, the
// chart items built from them, and agreement with exact integer arithmetic on
// random samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/chart_items.h"
#include "zetstat/analysis/class_bounds.h"
#include "zetstat/analysis/class_building.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"

namespace zetstat {
namespace {

using testing::SetSample;

// Groups sample 1 with a given width, as BuildClasses does after the dialog.
void Group(const std::vector<std::string>& texts, double width) {
  ClearDataSet();
  SetSample(1, texts);
  std::vector<double> v(1, 0);
  for (const auto& t : texts) v.push_back(ValueOf(t));
  std::sort(v.begin() + 1, v.end());
  GroupSortedValues(v.data(), int(texts.size()), width, 1);
}

std::vector<double> Lower(int k) { return std::vector<double>(Data.groupLower + 1, Data.groupLower + k + 2); }
std::vector<int> Counts(int k) { return std::vector<int>(Data.groupFreq + 1, Data.groupFreq + k + 1); }

struct ClassCase {
  const char* name;
  std::vector<std::string> values;
  double width;
  std::vector<double> lower;  // k + 1 bounds
  std::vector<int> counts;
  bool singleMode;
  double mode;
  bool approximate;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class NumericClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(NumericClasses, HaveTheirBoundsCountsAndMode) {
  const ClassCase& c = GetParam();
  Group(c.values, c.width);
  const int k = int(c.counts.size());
  ASSERT_EQ(Data.classCount, k);
  EXPECT_EQ(Data.groupCount1, k);
  for (int i = 0; i <= k; ++i) EXPECT_NEAR(Lower(k)[i], c.lower[i], 1e-9) << "bound " << i + 1;
  for (int i = 1; i <= k; ++i) EXPECT_NEAR(Data.groupUpper[i], c.lower[i], 1e-9) << "upper " << i;
  EXPECT_EQ(Counts(k), c.counts);
  EXPECT_EQ(Analysis.groupMaxFreq1, *std::max_element(c.counts.begin(), c.counts.end()));
  EXPECT_EQ(!Analysis.modeNotUnique, c.singleMode);
  if (c.singleMode) {
    EXPECT_DOUBLE_EQ(Analysis.modeValue, c.mode);
    EXPECT_EQ(Analysis.modeApproximate, c.approximate);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , NumericClasses,
    ::testing::Values(
        // 12 classes from 2 to 26; the modal class [6, 8) holds 7 and 7, so the mode is 7
        ClassCase{"ProposedWidth2",
                  {"3", "7", "7", "12", "25"},
                  2,
                  {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26},
                  {1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 1},
                  true,
                  7,
                  false},
        ClassCase{"Width1",
                  {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                  1,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  false,
                  0,
                  false},
        // 10 falls into class 3, [10, 15)
        ClassCase{"Width5",
                  {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
                  5,
                  {0, 5, 10, 15},
                  {5, 5, 1},
                  false,
                  0,
                  false},
        // the maximum reaches the last upper bound: a fourth class from 9 to 12
        ClassCase{"ExtraClass", {"2", "9"}, 3, {0, 3, 6, 9, 12}, {1, 0, 0, 1}, false, 0, false},
        // the centre of the modal class when its values differ
        ClassCase{"ApproximateMode", {"1", "2", "3", "11"}, 5, {0, 5, 10, 15}, {3, 0, 1}, true, 2.5, true},
        // the first lower bound is the multiple of the width at or below the minimum
        ClassCase{"NegativeMinimum", {"-5", "-1", "4"}, 3, {-6, -3, 0, 3, 6}, {1, 1, 0, 1}, false, 0, false},
        ClassCase{"AllNegative", {"-9", "-8.5", "-2"}, 2, {-10, -8, -6, -4, -2, 0}, {2, 0, 0, 0, 1}, true, -9, true},
        // a value typed on a bound falls into the class the bound begins
        // tiny values in classes of the width proposed for them
        ClassCase{"TinyValues",
                  {"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"},
                  0.00005,
                  {0.0001, 0.00015, 0.0002, 0.00025, 0.0003, 0.00035, 0.0004, 0.00045, 0.0005, 0.00055},
                  {1, 0, 1, 0, 1, 0, 1, 0, 1},
                  false,
                  0,
                  false},
        // the centre of the modal class, 0.5, lies beyond the values: the mode
        // keeps inside them
        ClassCase{"ModeInsideTheData", {"0.1", "0.2", "3"}, 1, {0, 1, 2, 3, 4}, {2, 0, 0, 1}, true, 0.2, true},
        ClassCase{"DecimalBounds",
                  {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.7"},
                  0.1,
                  {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8},
                  {1, 1, 1, 1, 1, 1, 2},
                  true,
                  0.7,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClassCount, CountsTheExtraClass) {
  EXPECT_EQ(ClassCountFor(25, 3, 2), 12);
  EXPECT_EQ(ClassCountFor(9, 2, 3), 4);
  EXPECT_EQ(ClassCountFor(25, 0, 1), 26);     // q = 25: trunc(q) + 1
  EXPECT_EQ(ClassCountFor(25, 0.5, 1), 26);   // 25 classes, then the maximum reaches the last bound
  EXPECT_EQ(ClassCountFor(24.5, 0.5, 1), 25);
  EXPECT_EQ(ClassCountFor(0.7, 0.3, 0.1), 5);  // (0.7 - 0.3) / 0.1 is 4, not 3.999...
  EXPECT_DOUBLE_EQ(ProposedWidth(25, 3), 2);
  EXPECT_DOUBLE_EQ(ProposedWidth(5, 5), 1);
  EXPECT_DOUBLE_EQ(ProposedWidth(150, 0), 13);
}

TEST(ProposedWidth, ASpreadBelowOneGetsATwelfthRoundedUpToOneTwoOrFive) {
  struct Case {
    double maximum, minimum, width;
  };
  const Case cases[] = {
      {0.0005, 0.0001, 0.00005},  // 0.0004 / 12 = 0.0000333
      {0.9, 0, 0.1},              // 0.075
      {0.5, 0.2, 0.05},           // 0.025
      {0.24, 0.0, 0.02},          // 0.02 exactly
      {-0.1, -0.7, 0.05},
      // a spread of 0 or of 1 and more keeps the whole-number proposal
      {0.3, 0.3, 1},
      {1.2, 0.2, 1},
      {13, 0.5, 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(ProposedWidth(c.maximum, c.minimum), c.width, 1e-15) << c.maximum << " " << c.minimum;
}

TEST(TextClasses, AreTheDistinctTextsInOrderOfFirstOccurrence) {
  ClearDataSet();
  SetSample(2, {"rosso", "blu", "rosso", "giallo", "blu", "rosso"});
  BuildClasses("2");
  ASSERT_EQ(Data.classCount, 3);
  EXPECT_EQ(Data.groupCount2, 3);
  EXPECT_EQ(Data.classLabel[1].str(), "rosso");
  EXPECT_EQ(Data.classLabel[2].str(), "blu");
  EXPECT_EQ(Data.classLabel[3].str(), "giallo");
  EXPECT_EQ(Data.classFreq[1].str(), "3");
  EXPECT_EQ(Data.classFreq[2].str(), "2");
  EXPECT_EQ(Data.classFreq[3].str(), "1");
  EXPECT_EQ(Analysis.groupMaxFreq2, 3);
}

TEST(TextClasses, TwentyFiveAreTabulatedAndTwentySixAreNot) {
  std::vector<std::string> texts;
  for (int i = 0; i < 26; ++i) texts.push_back(std::string("v") + char('a' + i));
  texts.push_back("va");
  ClearDataSet();
  SetSample(1, std::vector<std::string>(texts.begin(), texts.begin() + 25));
  BuildClasses("1");
  EXPECT_EQ(Data.classCount, 25);
  ClearDataSet();
  SetSample(1, texts);
  BuildClasses("1");
  EXPECT_EQ(Data.classCount, 0);
}

TEST(TextClasses, TheModeIsLeftAlone) {
  ClearDataSet();
  SetMode(42);
  SetSample(1, {"a", "b", "a"});
  BuildClasses("1");
  EXPECT_EQ(Data.classCount, 2);
  EXPECT_DOUBLE_EQ(Analysis.modeValue, 42);
}

// --- chart items ---------------------------------------------------------------------

std::vector<std::string> Labels(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(chartItems[i].label.str());
  return v;
}

TEST(ChartItems, NumericClassesAreLabelledWithTheirBoundsAndPercentage) {
  Group({"10", "25", "35", "45"}, 10);
  EXPECT_EQ(BuildClassItems(Data.classCount), 0) << "classes left out";
  EXPECT_EQ(Labels(4), (std::vector<std::string>{"10.0\xF6" "20.0(25.0%)", "20.0\xF6" "30.0(25.0%)",
                                                 "30.0\xF6" "40.0(25.0%)", "40.0\xF6" "50.0(25.0%)"}));
  EXPECT_DOUBLE_EQ(chartItems[2].frequency, 1);
}

TEST(ChartItems, EmptyClassesGetNoSector) {
  Group({"3", "7", "7", "12", "25"}, 2);
  EXPECT_EQ(BuildClassItems(Data.classCount), 8) << "classes left out";
  EXPECT_EQ(Labels(4), (std::vector<std::string>{"2.0\xF6" "4.0(20.0%)", "6.0\xF6" "8.0(40.0%)",
                                                 "12.0\xF6" "14.0(20.0%)", "24.0\xF6" "26.0(20.0%)"}));
}

TEST(ChartItems, BoundsBeyond99HaveNoDecimals) {
  Group({"50", "150", "60"}, 40);
  BuildClassItems(Data.classCount);
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"40\xF6" "80(66.7%)", "120\xF6" "160(33.3%)"}));
  Group({"-150", "-140"}, 100);
  BuildClassItems(Data.classCount);
  EXPECT_EQ(Labels(1), (std::vector<std::string>{"-200\xF6" "-100(100.0%)"}));
}

TEST(ChartItems, BoundsOfTinyClassesTellNeighboursApart) {
  Group({"0.0001", "0.0002", "0.0003", "0.0004", "0.0005"}, 0.00005);
  BuildClassItems(Data.classCount);
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"1E-4\xF6" "1.5E-4(20.0%)", "2E-4\xF6" "2.5E-4(20.0%)"}));
  const int k = Data.classCount;
  EXPECT_EQ(BoundText(Data.groupLower[2], k, 9), "0.00015") << "fixed point where it fits";
  Group({"0.1", "0.35", "0.6"}, 0.25);
  BuildClassItems(Data.classCount);
  EXPECT_EQ(Labels(1), (std::vector<std::string>{"0.00\xF6" "0.25(33.3%)"}));
}

TEST(ChartItems, TextValuesAreLabelledWithABlankBeforeThePercentage) {
  ClearDataSet();
  SetSample(1, {"rosso", "verde", "verde", "verde", "verde", "verde", "verde", "verde"});
  BuildClasses("1");
  BuildValueItems(Data.classCount);
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"rosso (12.5%)", "verde (87.5%)"}));
  ClearDataSet();
  SetSample(1, {"a", "b", "a"});
  BuildClasses("1");
  BuildValueItems(Data.classCount);
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"a (66.7%)", "b (33.3%)"}));
}

TEST(ChartItems, ADistributionClassWithNoObservationsGetsNoSector) {
  ClearDataSet();
  testing::SetDistribution({{"10", "1"}, {"20", "0"}, {"30", "3"}, {"40", "      "}, {"abcdef", "4"}});
  EXPECT_EQ(BuildValueItems(Data.classCount), 2) << "classes left out";
  EXPECT_EQ(Labels(3), (std::vector<std::string>{"10 (12.5%)", "30 (37.5%)", "abcdef (50.0%)"}));
}

// --- against exact arithmetic ---------------------------------------------------------

// Values with one decimal and widths with one decimal, counted in tenths with
// whole numbers: the class of a value is floor((v - lower) / w), and the
// first lower bound the largest multiple of w not above the minimum.
TEST(IndependentCheck, RandomClassTablesAgreeWithWholeNumberArithmetic) {
  std::mt19937 random(99);
  int tried = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = 1 + int(random() % 100);
    const long offset = trial % 4 == 0 ? 3000 : 0;
    std::vector<long> tenths;
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
      long t = long(random() % 6000) - offset;
      tenths.push_back(t);
      texts.push_back(FormatReal(t / 10.0, 1, 1));
    }
    const long w = 1 + long(random() % 300);
    const long lo = *std::min_element(tenths.begin(), tenths.end());
    const long hi = *std::max_element(tenths.begin(), tenths.end());
    const long first = (lo >= 0 ? lo / w : -((-lo + w - 1) / w)) * w;
    const long k = (hi - first) / w + 1;
    if (ClassCountFor(hi / 10.0, lo / 10.0, w / 10.0) != k) {
      ADD_FAILURE() << "trial " << trial << ": class count";
      continue;
    }
    if (k > 25) continue;  // the dialog refuses such a width
    ++tried;
    Group(texts, w / 10.0);
    ASSERT_EQ(Data.classCount, k) << "trial " << trial;
    std::vector<int> expected(size_t(k), 0);
    for (long t : tenths) ++expected[size_t((t - first) / w)];
    EXPECT_EQ(Counts(int(k)), expected) << "trial " << trial << " width " << w / 10.0;
    EXPECT_NEAR(Data.groupLower[1], first / 10.0, 1e-9);
    EXPECT_NEAR(Data.groupUpper[k], (first + k * w) / 10.0, 1e-9);
  }
  EXPECT_GT(tried, 100);
}

}  // namespace
}  // namespace zetstat
