// What the analyses keep between their steps: how the summary indices are
// shown, the mode of the data analysed last, and the largest class
// frequencies the charts are scaled by.
#pragma once

#include <cstdint>

namespace zetstat {

// 1: the summary indices are written on the screen; 2: only computed.
inline constexpr int16_t kShowSummary = 1, kSummaryOnly = 2;

struct AnalysisState {
  int16_t summaryDisplayMode = kShowSummary;

  // The mode shown on the summary-indices screen. When no single value has
  // the largest frequency, modeNotUnique is set and modeValue means nothing;
  // a mode of any value, -1 included, is shown as it is.
  double modeValue = 0;
  bool modeNotUnique = false;
  // The mode is the centre of the modal class of a grouped sample, whose
  // values differ: an approximation that depends on the class width.
  bool modeApproximate = false;

  // The largest class frequency of the distribution, or of the grouped
  // sample the bar chart draws.
  int32_t maxClassFrequency = 0;
  // The largest class count of the last grouping of sample 1 and of sample 2.
  int32_t groupMaxFreq1 = 0, groupMaxFreq2 = 0;
};

// The analysis state of the run, written by the analyses and the grouping
// and read by the next analysis, as the data set is.
extern AnalysisState Analysis;

// Sets the mode; `approximate` tells that it is a class centre.
void SetMode(double value, bool approximate = false);
// Records that there is no single mode.
void SetNoSingleMode();

}  // namespace zetstat
