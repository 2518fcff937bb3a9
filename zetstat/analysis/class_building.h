// The grouping of a sample into classes, which the frequency table and the
// bar chart share: a numeric sample into classes of equal width (the user
// confirms or changes the width proposed), an alphanumeric sample by its
// distinct texts.
#pragma once

#include <cstdint>
#include <string_view>

namespace zetstat {

// Groups sample `s` ("1" or "2") into the data set's class tables: bounds and
// counts in groupLower, groupUpper and groupFreq (numeric), distinct texts and
// their counts in classLabel and classFreq (alphanumeric); classCount and
// groupCount1/2 the number of classes, groupMaxFreq1/2 the largest count, and
// for a numeric sample the mode. More than 25 distinct texts leave classCount
// 0. StatusCode 0 when done, 50 or 51 when the user left the width dialog
// with Esc or F3 (nothing is changed then).
void BuildClasses(std::string_view s);

// The numeric part of the grouping, for `n` sorted values v[1..n] of sample
// s (1 or 2) and a width already chosen.
void GroupSortedValues(const double* v, int n, double width, int s);

// The width proposed for a sample from `minimum` to `maximum`: a twelfth of the
// spread, cut to a whole number, plus 1.
double ProposedWidth(double maximum, double minimum);

// The width dialog. `width` holds the proposal on entry and the width chosen
// on return; `classes` = trunc((maximum - minimum) / width) + 1. A width that
// does not read, is 0, or gives more than 25 classes is refused and the dialog
// stays; a negative width counts by its magnitude. StatusCode 50 after Esc,
// 51 after F3.
void AskClassWidth(double maximum, double minimum, double& width, int16_t& classes);

}  // namespace zetstat
