/*
 * Holds the run's one analysis state, and two setters that keep the mode value and its two flags
 * consistent with one another.
 */
#include "zetstat/analysis/analysis_state.h"

namespace zetstat {

AnalysisState Analysis;

void SetMode(double value, bool approximate) {
  Analysis.modeValue = value;
  Analysis.modeNotUnique = false;
  Analysis.modeApproximate = approximate;
}

void SetNoSingleMode() {
  Analysis.modeValue = -1.0;
  Analysis.modeNotUnique = true;
  Analysis.modeApproximate = false;
}

}  // namespace zetstat
