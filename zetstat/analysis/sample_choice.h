// The first step of the frequency table and the bar chart on samples: which
// sample to analyse (asked only when both hold values), then its classes.
#pragma once

#include <string_view>

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Sets currentSample and currentKind to the sample chosen and groups it with
// BuildClasses. `helpTopic` is the chooser's help topic (see ShowHelp). Done
// when the classes were built; Esc (the chooser put away) or F3 (the work area
// cleared) when the user left that way. Esc in the width dialog brings the
// chooser back when there are two samples.
Exit ChooseAndGroupSample(std::string_view helpTopic);

// Both samples hold values.
bool TwoSamples();

}  // namespace zetstat
