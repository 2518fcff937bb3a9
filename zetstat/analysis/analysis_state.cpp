#include "zetstat/analysis/analysis_state.h"

namespace zetstat {

int16_t summaryDisplayMode = kShowSummary;
double modeValue = 0;
bool modeNotUnique = false;
bool modeApproximate = false;
int32_t maxClassFrequency = 0;
int32_t groupMaxFreq1 = 0, groupMaxFreq2 = 0;

void SetMode(double value, bool approximate) {
  modeValue = value;
  modeNotUnique = false;
  modeApproximate = approximate;
}

void SetNoSingleMode() {
  modeValue = -1.0;
  modeNotUnique = true;
  modeApproximate = false;
}

}  // namespace zetstat
