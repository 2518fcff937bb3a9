// The summary indices every analysis shares: mean, mode, median, range, mean
// absolute deviation, standard deviation and the ratios of three of them to
// the mean, of a numeric sample or of a distribution (population formulas,
// divisor n); and the mode of a distribution.
#pragma once

#include <cstdint>
#include <string_view>

namespace zetstat {

// A distribution is expanded into at most this many observations.
inline constexpr int32_t kMaxObservations = 1000;
// From this many observations on a distribution gets the please-wait notice.
inline constexpr int32_t kManyObservations = 300;

enum class SummaryOutcome {
  kNothing,   // an alphanumeric or empty selection: nothing to compute
  kTooMany,   // a distribution of more than 1000 observations
  kComputed,
};

struct SummaryIndices {
  SummaryOutcome outcome = SummaryOutcome::kNothing;  // the indices hold values only when kComputed
  int32_t n = 0;  // observations
  double mean = 0, minimum = 0, maximum = 0, range = 0, meanDeviation = 0, median = 0, variance = 0, stdDev = 0;
  bool hasRatios = false;  // the mean is not 0, so the three ratios exist
  double relativeRange = 0, relativeMeanDeviation = 0, variation = 0;
};

// The indices of `selection` ("1", "2" a sample, "0" the distribution),
// computed without drawing anything; `n` is the number of observations, also
// when there are too many.
SummaryIndices ComputeIndicesOf(std::string_view selection);

// What ComputeSummaryIndices tells its caller.
struct SummaryResult {
  bool computed = false;  // false: mean and stdDev are not the selection's
  double mean = 0, stdDev = 0;
  // The mode written on the screen is the centre of a class of differing values.
  bool approximateMode = false;
};

// Computes the indices of `selection` and, when Analysis.summaryDisplayMode is 1,
// writes them into the work area. "ZETI031" stands on the message line while
// a distribution of 300 to 1000 observations is computed; over 1000 "ZETI013"
// answers and nothing is computed.
SummaryResult ComputeSummaryIndices(std::string_view selection);

// The summary indices of the data just charted, when it is a numeric sample
// or a distribution of numeric classes; "ZETI029" when the mode they show is
// approximate.
void ShowSummaryOfCurrentData();

// The mode of the distribution (the value of the first class of the largest
// frequency, unless another class has that frequency too) and
// Analysis.maxClassFrequency.
void ComputeDistributionMode();

}  // namespace zetstat
