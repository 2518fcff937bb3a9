// What the analyses keep between their steps.
#pragma once

namespace zetstat {

// The mode shown on the summary-indices screen.
extern double modeValue;

}  // namespace zetstat
