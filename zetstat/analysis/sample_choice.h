// The first step of the frequency table and the bar chart on samples: which
// sample to analyse (asked only when both hold values), then its classes.
#pragma once

#include <string_view>

namespace zetstat {

// Sets currentSample and currentKind to the sample chosen and groups it with
// BuildClasses. `helpTopic` is the chooser's help topic (see ShowHelp). True
// when the classes were built (StatusCode 0); false when the user left with
// Esc (StatusCode 50, the chooser put away) or F3 (51, the work area cleared).
// Esc in the width dialog brings the chooser back when there are two samples.
bool ChooseAndGroupSample(std::string_view helpTopic);

// Both samples hold values.
bool TwoSamples();

}  // namespace zetstat
