// The grouping of a sample into classes, which the frequency table and the
// bar chart share: a numeric sample into classes of equal width (the user
// confirms or changes the width proposed), an alphanumeric sample by its
// distinct texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Groups sample `s` ("1" or "2") into the data set's class tables: bounds and
// counts in groupLower, groupUpper and groupFreq (numeric), distinct texts and
// their counts in classLabel and classFreq (alphanumeric); classCount and
// groupCount1/2 the number of classes, Analysis.groupMaxFreq1/2 the largest
// count, and for a numeric sample the mode. More than 25 distinct texts leave
// classCount 0. Done, or Esc or F3 when the user left the width dialog that
// way (nothing is changed then).
Exit BuildClasses(std::string_view s);

// The numeric part of the grouping, for `n` sorted values v[1..n] of sample
// s (1 or 2) and a width already chosen.
void GroupSortedValues(const double* v, int n, double width, int s);

// The width proposed for a sample from `minimum` to `maximum`: a twelfth of the
// spread, cut to a whole number, plus 1; for a spread below 1 (but not 0),
// where that would make one class of all, a twelfth of the spread rounded up
// to 1, 2 or 5 times a power of ten (0.0004 gives 0.00005).
double ProposedWidth(double maximum, double minimum);

// The answer of the width dialog: how it was left and, when Done, the width
// chosen and classes = trunc((maximum - minimum) / width) + 1.
struct WidthChoice {
  Exit exit = Exit::Done;
  double width = 0;
  int16_t classes = 0;
};

// The width dialog, opened on the `proposed` width. A width that does not
// read, is 0, or gives more than 25 classes is refused and the dialog stays;
// a negative width counts by its magnitude.
WidthChoice AskClassWidth(double maximum, double minimum, double proposed);

}  // namespace zetstat
