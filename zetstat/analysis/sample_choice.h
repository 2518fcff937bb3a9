// The first step of the frequency table and the bar chart on samples: which
// sample to analyse (asked only when both hold values), then its classes.
#pragma once

#include "zetstat/toolkit/menus.h"

namespace zetstat {

// Sets currentSample and currentKind to the sample chosen and groups it with
// BuildClasses. `helpKey3` is the third character of the chooser's help key
// ("SA" + it + a blank). Done when the classes were built; Esc (the chooser
// put away) or F3 (the work area cleared) when the user left that way. Esc in
// the width dialog brings the chooser back when there are two samples.
Exit ChooseAndGroupSample(char helpKey3);

// Both samples hold values.
bool TwoSamples();

}  // namespace zetstat
