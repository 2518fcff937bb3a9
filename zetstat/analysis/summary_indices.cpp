/*
 * Computes the summary indices of a numeric sample or of a distribution and, when the display mode
 * asks, writes them on the summary screen. load fills one shared 1-based array of observations and
 * sorts it, expanding a distribution's classes by their frequencies. computeFrom then derives
 * every index from that sorted array and the loaded mean. ComputeIndicesOf only computes;
 * ComputeSummaryIndices also shows the notice and refusal messages and draws. The mode line reads
 * Analysis state, which must already hold the mode.
 */
#include "zetstat/analysis/summary_indices.h"

#include <algorithm>
#include <cmath>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/charts/chart_text.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

namespace {


// The observations of the last load, 1-based.
double observations[kMaxObservations + 1];

// Needs v sorted ascending and n of at least 1, because minimum, maximum and median are read from
// positions. For 1,3,4,8 the median is (3+4)/2 = 3.5. Divisor n throughout: for 1,3 with mean 2
// the variance is 1. A mean of 0 leaves the three ratios unset.
void computeFrom(const double* v, int32_t n, double mean, SummaryIndices& r) {
  r.n = n;
  r.mean = mean;
  r.minimum = v[1];
  r.maximum = v[n];
  r.range = r.maximum - r.minimum;
  double absolute = 0, squares = 0;
  for (int32_t i = 1; i <= n; ++i) {
    absolute += std::abs(v[i] - mean);
    squares += (v[i] - mean) * (v[i] - mean);
  }
  r.meanDeviation = absolute / n;
  r.median = n % 2 == 1 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2;
  r.variance = squares / n;
  r.stdDev = std::sqrt(r.variance);
  r.hasRatios = mean != 0;
  if (r.hasRatios) {
    r.relativeRange = r.range / mean;
    r.relativeMeanDeviation = r.meanDeviation / mean;
    r.variation = r.stdDev / mean;
  }
}

// Loads and sorts; `mean` is the mean of what was loaded.
SummaryOutcome load(std::string_view selection, double (&v)[kMaxObservations + 1], int32_t& n, double& mean) {
  n = 0;
  mean = 0;
  if (Data.count1 == 0 && Data.count2 == 0 && Data.classCount == 0) return SummaryOutcome::kNothing;
  // An empty selection, and anything other than '1' or '2', is read as the distribution.
  const char which = selection.empty() ? '0' : selection[0];
  if (which == '1' || which == '2') {
    const DataKind kind = which == '1' ? Data.kind1 : Data.kind2;
    const int count = which == '1' ? Data.count1 : Data.count2;
    if (kind != DataKind::Numeric || count == 0) return SummaryOutcome::kNothing;
    const Text<6>* values = which == '1' ? Data.numeric1 : Data.numeric2;
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
      v[i] = ValueOf(values[i].view());
      sum += v[i];
    }
    n = count;
    mean = sum / n;
  } else {
    // A distribution: the weighted mean, then every class value repeated by its frequency.
    double sum = 0;
    int32_t total = 0;
    // Summing stops as soon as the total passes the limit, so n then holds a partial total already
    // above kMaxObservations, and the array is never filled in that case.
    for (int i = 1; i <= Data.classCount && total <= kMaxObservations; ++i) {
      const int32_t f = FrequencyOf(Data.classFreq[i].view());
      sum += ValueOf(Data.classLabel[i].view()) * f;
      total += f;
    }
    n = total;
    if (total > kMaxObservations) return SummaryOutcome::kTooMany;
    if (total == 0) return SummaryOutcome::kNothing;
    mean = sum / total;
    // Each class value is written f times in a row. Classes 2 (frequency 3) and 5 (frequency 1)
    // give 2,2,2,5, whose mean 11/4 matches the weighted mean above.
    int32_t pos = 0;
    for (int i = 1; i <= Data.classCount; ++i) {
      const int32_t f = FrequencyOf(Data.classFreq[i].view());
      const double value = ValueOf(Data.classLabel[i].view());
      for (int32_t k = 1; k <= f; ++k) v[pos + k] = value;
      pos += f;
    }
  }
  std::sort(v + 1, v + n + 1);
  return SummaryOutcome::kComputed;
}

// A label of the summary screen and the value of its line, in the value
// column, or left of it when wider, and shorter when it still does not fit.
void writeLine(Real labelX, Real y, std::string_view id, double value) {
  const std::string label = FetchString(id);
  DrawResultText(labelX, y, label);
  DrawResultText(220, y, FormatRealWithin(value, 3, RoomAfterLabel(labelX, int(label.size()))));
}

// With no ratio (a zero mean), the label is written with blanks in the value column instead of a
// number.
void writeRatio(Real y, bool exists, double value) {
  if (exists) return writeLine(160, y, "ZETS051", value);
  DrawResultText(160, y, FetchString("ZETS051"));
  DrawResultText(220, y, "     ");
}

void writeSummaryScreen(const SummaryIndices& r) {
  writeLine(150, 0.6, "ZETS049", r.mean);
  // With no single mode, the catalogue text ZETS073 stands in the value place.
  if (Analysis.modeNotUnique) {
    DrawResultText(150, 0.8, FetchString("ZETS052"));
    DrawResultText(210, 0.8, FetchString("ZETS073"));
  } else {
    writeLine(150, 0.8, "ZETS052", Analysis.modeValue);
  }
  writeLine(150, 1.0, "ZETS053", r.median);
  writeLine(150, 1.2, "ZETS054", r.range);
  writeRatio(1.4, r.hasRatios, r.relativeRange);
  writeLine(150, 1.6, "ZETS055", r.meanDeviation);
  writeRatio(1.8, r.hasRatios, r.relativeMeanDeviation);
  writeLine(150, 2.0, "ZETS050", r.stdDev);
  writeRatio(2.2, r.hasRatios, r.variation);
}

}  // namespace

// Overwrites the shared observations array. Indices are filled in only for kComputed; otherwise
// only the outcome and n are meaningful.
SummaryIndices ComputeIndicesOf(std::string_view selection) {
  SummaryIndices result;
  double mean;
  result.outcome = load(selection, observations, result.n, mean);
  if (result.outcome == SummaryOutcome::kComputed) computeFrom(observations, result.n, mean, result);
  return result;
}

SummaryResult ComputeSummaryIndices(std::string_view selection) {
  SummaryResult result;
  int32_t n;
  double loadedMean;
  SummaryOutcome outcome = load(selection, observations, n, loadedMean);
  if (outcome == SummaryOutcome::kNothing) return result;
  const bool distribution = selection.empty() || selection[0] == '0';
  // The notice covers only distributions that can be computed. Above kMaxObservations, only the
  // refusal ZETI013 appears.
  const bool notice = distribution && n >= kManyObservations && n <= kMaxObservations;
  if (notice) ShowMessage("ZETI031");
  if (outcome == SummaryOutcome::kTooMany) {
    ShowMessage("ZETI013");
    return result;
  }
  SummaryIndices r;
  computeFrom(observations, n, loadedMean, r);
  result.computed = true;
  result.mean = r.mean;
  result.stdDev = r.stdDev;
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  if (Analysis.summaryDisplayMode == kShowSummary) writeSummaryScreen(r);
  // The notice is cleared only after drawing, so it stays on the message line through both the
  // computation and the writing.
  if (notice) ClearWindow(WindowSlot::MessageLine);
  // Set only for a sample shown on the summary screen whose unique mode Analysis marks
  // approximate; a distribution never reports it.
  result.approximateMode = Analysis.summaryDisplayMode == kShowSummary && !distribution &&
                           Analysis.modeApproximate && !Analysis.modeNotUnique;
  return result;
}

void ShowSummaryOfCurrentData() {
  const bool distribution = Data.currentKind == DataKind::Distribution;
  const bool numericSample = !distribution && ((Data.currentSample == "1" && Data.kind1 == DataKind::Numeric) ||
                                               (Data.currentSample == "2" && Data.kind2 == DataKind::Numeric));
  // A distribution is summarised only when classAlpha is false, and a sample only when its kind is
  // Numeric.
  if ((distribution && !Data.classAlpha) || numericSample) {
    if (ComputeSummaryIndices(distribution ? "0" : Data.currentSample.view()).approximateMode)
      ShowMessage("ZETI029");
  }
}

void ComputeDistributionMode() {
  // Class 1 is the first candidate, and only a strictly larger frequency moves the mode, so the
  // first maximal class wins. tie is set when a later class equals the current maximum and cleared
  // when a larger one appears: frequencies 4,7,7 give a tie, while 7,4,4 give class 1 and 4,4,7
  // give class 3.
  Analysis.maxClassFrequency = FrequencyOf(Data.classFreq[1].view());
  int modeClass = 1;
  bool tie = false;
  for (int i = 2; i <= Data.classCount; ++i) {
    const int32_t f = FrequencyOf(Data.classFreq[i].view());
    if (f == Analysis.maxClassFrequency) tie = true;
    if (f > Analysis.maxClassFrequency) {
      Analysis.maxClassFrequency = f;
      modeClass = i;
      tie = false;
    }
  }
  if (tie) SetNoSingleMode();
  else SetMode(ValueOf(Data.classLabel[modeClass].view()));
}

}  // namespace zetstat
