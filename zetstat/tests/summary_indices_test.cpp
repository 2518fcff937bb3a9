// The summary indices and the mode, computed from data sets filled directly:
// the cases that matter, as a table, and agreement with an independent
// computation on random samples and distributions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"

namespace zetstat {
namespace {

using testing::SetDistribution;
using testing::SetSample;

// One index case: raw texts for sample 1, or else (value, frequency) classes, with the expected
// population indices.
struct IndexCase {
  const char* name;
  std::vector<std::string> sample;                            // sample 1, or empty
  std::vector<std::pair<std::string, std::string>> classes;  // else the distribution
  double mean, median, range, meanDeviation, variance;
  bool hasRatios;
};
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

// The data set is cleared first, so no earlier case or test leaves samples or classes behind.
void Fill(const IndexCase& c) {
  ClearDataSet();
  if (!c.sample.empty()) SetSample(1, c.sample);
  else SetDistribution(c.classes);
}

class IndexCases : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexCases, AreThePopulationIndices) {
  const IndexCase& c = GetParam();
  Fill(c);
  // Selection "1" is sample 1 and "0" is the distribution.
  const SummaryIndices r = ComputeIndicesOf(c.sample.empty() ? "0" : "1");
  ASSERT_EQ(r.outcome, SummaryOutcome::kComputed);
  // A relative tolerance, with an absolute floor of 1e-12 for expected values near zero.
  auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-12 * std::max(1.0, std::fabs(want))); };
  near(r.mean, c.mean);
  near(r.median, c.median);
  near(r.range, c.range);
  near(r.meanDeviation, c.meanDeviation);
  near(r.variance, c.variance);
  near(r.stdDev, std::sqrt(c.variance));
  EXPECT_EQ(r.hasRatios, c.hasRatios);
  if (c.hasRatios) {
    // The ratios are range, mean deviation and standard deviation, each divided by the mean.
    near(r.relativeRange, c.range / c.mean);
    near(r.relativeMeanDeviation, c.meanDeviation / c.mean);
    near(r.variation, std::sqrt(c.variance) / c.mean);
  }
}

// All indices divide by n, not n - 1: in EvenSample the mean is 16 / 4 = 4 and the variance is (9
// + 4 + 1 + 36) / 4 = 12.5; in ZeroClassSkipped value 5 has no observations, so it counts neither
// in the range nor in the indices: 1, 1, 1, 2 gives a mean of 1.25 and a variance of 0.75 / 4 =
// 0.1875.
INSTANTIATE_TEST_SUITE_P(
    , IndexCases,
    ::testing::Values(
        // an even sample: the median halfway between the middle two
        IndexCase{"EvenSample", {"1", "2", "3", "10"}, {}, 4, 2.5, 9, 3, 12.5, true},
        IndexCase{"Unsorted", {"10", "3", "1", "2"}, {}, 4, 2.5, 9, 3, 12.5, true},
        IndexCase{"OddSample", {"5", "1", "3"}, {}, 3, 3, 4, 4.0 / 3, 8.0 / 3, true},
        IndexCase{"OneValue", {"7"}, {}, 7, 7, 0, 0, 0, true},
        IndexCase{"OneZero", {"0"}, {}, 0, 0, 0, 0, 0, false},  // mean 0: no ratios
        IndexCase{"NegativeMean", {"-1", "-2", "-3"}, {}, -2, -2, 2, 2.0 / 3, 2.0 / 3, true},
        IndexCase{"Fractions", {"0.5", "-1.5", "2e1"}, {}, 19.0 / 3, 0.5, 21.5, 82.0 / 9, 402.5 / 3 - 361.0 / 9, true},
        // a distribution: the frequency-weighted indices
        IndexCase{"Distribution", {}, {{"10", "1"}, {"20", "2"}, {"30", "1"}}, 20, 20, 20, 5, 50, true},
        IndexCase{"ZeroClassSkipped", {}, {{"1", "3"}, {"5", "0"}, {"2", "1"}}, 1.25, 1, 1, 0.375, 0.1875, true},
        IndexCase{"BlankFrequencyHoldsNothing", {}, {{"4", "2"}, {"9", "      "}}, 4, 4, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Indices, ADistributionOfExactly1000IsComputedAnd1001IsNot) {
  ClearDataSet();
  // 600 ones and 400 twos: the mean is 1400 / 1000 = 1.4; the 500th and 501st observations are
  // both 1, so the median is 1.
  SetDistribution({{"1", "600"}, {"2", "400"}});
  SummaryIndices r = ComputeIndicesOf("0");
  EXPECT_EQ(r.outcome, SummaryOutcome::kComputed);
  EXPECT_EQ(r.n, 1000);
  EXPECT_DOUBLE_EQ(r.mean, 1.4);
  EXPECT_DOUBLE_EQ(r.median, 1);
  SetDistribution({{"1", "600"}, {"2", "401"}});
  r = ComputeIndicesOf("0");
  EXPECT_EQ(r.outcome, SummaryOutcome::kTooMany);
  EXPECT_EQ(r.n, 1001);
}

TEST(Indices, TheLoadingStopsAtTheClassThatPasses1000) {
  ClearDataSet();
  SetDistribution({{"1", "999"}, {"2", "5"}, {"3", "999999"}});
  const SummaryIndices r = ComputeIndicesOf("0");
  EXPECT_EQ(r.outcome, SummaryOutcome::kTooMany);
  // 999 + 5 passes 1000 at the second class, and counting stops there: n is 1004 and the third
  // class's 999999 is never added.
  EXPECT_EQ(r.n, 1004);
}

TEST(Indices, NothingForAnAlphanumericOrEmptySelection) {
  ClearDataSet();
  // An empty data set, alphanumeric texts, an empty sample and classes without a positive
  // frequency all give kNothing.
  EXPECT_EQ(ComputeIndicesOf("1").outcome, SummaryOutcome::kNothing) << "an empty data set";
  SetSample(1, {"a", "b", "a"});
  EXPECT_EQ(ComputeIndicesOf("1").outcome, SummaryOutcome::kNothing);
  EXPECT_EQ(ComputeIndicesOf("2").outcome, SummaryOutcome::kNothing) << "sample 2 holds nothing";
  ClearDataSet();
  SetDistribution({{"3", "0"}, {"4", ""}, {"5", "-2"}});
  EXPECT_EQ(ComputeIndicesOf("0").outcome, SummaryOutcome::kNothing) << "no observations: nothing to divide by";
}

// A distribution, whether its largest frequency belongs to a single class, the mode expected when
// it does, and that largest frequency.
struct ModeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> classes;
  bool single;
  double mode;
  int32_t largest;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class DistributionMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DistributionMode, IsTheFirstClassOfTheLargestFrequencyWhenNoOtherHasIt) {
  ClearDataSet();
  SetDistribution(GetParam().classes);
  ComputeDistributionMode();
  // The mode is unique only when no other class ties the largest frequency; ties below it
  // (TieBelowTheLargest) and ties later overtaken (LaterLargerClearsTie) do not count.
  EXPECT_EQ(!Analysis.modeNotUnique, GetParam().single);
  if (GetParam().single) {
    EXPECT_DOUBLE_EQ(Analysis.modeValue, GetParam().mode);
  }
  // A mode taken from distribution classes is never flagged approximate.
  EXPECT_FALSE(Analysis.modeApproximate);
  EXPECT_EQ(Analysis.maxClassFrequency, GetParam().largest);
}

INSTANTIATE_TEST_SUITE_P(, DistributionMode,
                         ::testing::Values(ModeCase{"Middle", {{"10", "1"}, {"20", "2"}, {"30", "1"}}, true, 20, 2},
                                           ModeCase{"TieOfTheLargest", {{"1", "2"}, {"2", "5"}, {"3", "5"}}, false, 0, 5},
                                           ModeCase{"LaterLargerClearsTie", {{"1", "3"}, {"2", "3"}, {"3", "5"}}, true, 3, 5},
                                           ModeCase{"TieBelowTheLargest", {{"1", "5"}, {"2", "3"}, {"3", "3"}}, true, 1, 5},
                                           ModeCase{"ATrueModeOfMinusOne", {{"-1", "4"}, {"2", "1"}}, true, -1, 4},
                                           ModeCase{"OneClass", {{"8.5", "3"}}, true, 8.5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- independent computations ---------------------------------------------------

struct Reference {
  // The indices the reference computes, with the smallest and largest observed values.
  double mean, median, meanDeviation, variance, minimum, maximum;
};

// Straight from the definitions, on (value, frequency) pairs, in long double.
Reference ReferenceOf(std::vector<std::pair<double, long>> cls) {
  // Sorting by value lets kth walk the observations in ascending order.
  std::sort(cls.begin(), cls.end());
  long double n = 0, sum = 0;
  for (auto& [v, f] : cls) {
    n += f;
    sum += (long double)v * f;
  }
  const long double mean = sum / n;
  long double absolute = 0, squares = 0;
  for (auto& [v, f] : cls) {
    absolute += f * std::fabs((long double)v - mean);
    squares += f * ((long double)v - mean) * ((long double)v - mean);
  }
  // The k-th smallest observation (1-based) from the cumulative frequencies.
  auto kth = [&](long k) {
    // Cumulative frequencies: the first class whose running total reaches k holds the k-th
    // observation; a k beyond the total falls back to the last class.
    long seen = 0;
    for (auto& [v, f] : cls) {
      seen += f;
      if (seen >= k) return v;
    }
    return cls.back().first;
  };
  const long total = long(n);
  // With 4 observations the median is the mean of the 2nd and 3rd; with 5, the 3rd.
  const double median = total % 2 ? kth((total + 1) / 2) : (kth(total / 2) + kth(total / 2 + 1)) / 2;
  double lo = 0, hi = 0;
  bool first = true;
  // Only classes with a positive frequency set the minimum and maximum, matching how the code
  // under test skips zero classes.
  for (auto& [v, f] : cls)
    if (f > 0) {
      if (first) lo = v;
      hi = v;
      first = false;
    }
  // The deviations are divided by n, the population definitions the code under test uses.
  return {double(mean), median, double(absolute / n), double(squares / n), lo, hi};
}

void ExpectAgrees(const SummaryIndices& r, const Reference& ref) {
  // Tolerances grow with the largest magnitude in the data, and the variance's with its square,
  // since it is in squared units.
  const double scale = std::max({1.0, std::fabs(ref.minimum), std::fabs(ref.maximum)});
  EXPECT_NEAR(r.mean, ref.mean, 1e-12 * scale);
  // The median, minimum and maximum are observed values or the mean of two, so they are compared
  // as doubles, not within a tolerance.
  EXPECT_DOUBLE_EQ(r.median, ref.median);
  EXPECT_DOUBLE_EQ(r.minimum, ref.minimum);
  EXPECT_DOUBLE_EQ(r.maximum, ref.maximum);
  EXPECT_DOUBLE_EQ(r.range, ref.maximum - ref.minimum);
  EXPECT_NEAR(r.meanDeviation, ref.meanDeviation, 1e-10 * scale);
  EXPECT_NEAR(r.variance, ref.variance, 1e-9 * scale * scale);
}

TEST(IndependentCheck, RandomSamplesOfUpTo100Values) {
  // A fixed seed makes every trial reproducible.
  std::mt19937 random(20260611);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + int(random() % 100);
    // Every third trial also draws negative values, down to -500.
    std::uniform_real_distribution<double> value(trial % 3 == 0 ? -500 : 0, 1000);
    std::vector<std::string> texts;
    std::vector<std::pair<double, long>> pairs;
    for (int i = 0; i < n; ++i) {
      // The reference parses the same truncated text the program reads, so both see identical
      // values, e.g. 999.95 at 1 decimal gives "1000.0".
      std::string t = FormatReal(value(random), 1, trial % 2 ? 1 : 0).substr(0, 6);
      texts.push_back(t);
      pairs.emplace_back(std::stod(t), 1);
    }
    ClearDataSet();
    // Sample 2 is used so the "2" selection is exercised.
    SetSample(2, texts);
    const SummaryIndices r = ComputeIndicesOf("2");
    ASSERT_EQ(r.outcome, SummaryOutcome::kComputed);
    ASSERT_EQ(r.n, n);
    SCOPED_TRACE("trial " + std::to_string(trial));
    ExpectAgrees(r, ReferenceOf(pairs));
  }
}

TEST(IndependentCheck, RandomDistributionsOfUpTo1000Observations) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 100; ++trial) {
    const int k = 1 + int(random() % 25);
    // Between 1 and 25 classes share a total of 1 to 1000 observations, which stays within the
    // 1000 limit.
    const long budget = 1 + long(random() % 1000);
    std::vector<std::pair<std::string, std::string>> classes;
    std::vector<std::pair<double, long>> pairs;
    long used = 0;
    for (int i = 0; i < k; ++i) {
      // Each class takes up to what remains and the last takes the rest, so frequencies may be 0
      // and the total equals budget exactly.
      long f = i + 1 == k ? budget - used : long(random() % (budget - used + 1));
      used += f;
      // Labels run from -300 to 1699 and may repeat, so classes with equal values occur.
      std::string label = std::to_string(int(random() % 2000) - 300);
      classes.emplace_back(label, std::to_string(f));
      pairs.emplace_back(std::stod(label), f);
    }
    ClearDataSet();
    SetDistribution(classes);
    const SummaryIndices r = ComputeIndicesOf("0");
    ASSERT_EQ(r.outcome, SummaryOutcome::kComputed);
    ASSERT_EQ(r.n, budget);
    SCOPED_TRACE("trial " + std::to_string(trial));
    ExpectAgrees(r, ReferenceOf(pairs));
  }
}

}  // namespace
}  // namespace zetstat
