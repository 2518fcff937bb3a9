#include "zetstat/analysis/analysis_state.h"

namespace zetstat {

double modeValue = 0;

}  // namespace zetstat
