// Typing a frequency distribution: the class values on the upper strip (up
// to 25), Enter, then a whole-number frequency for each class on the lower
// strip. The class lists of the data set are written as the user types.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Help context 5. Esc or F3 (both throw away everything typed), otherwise Done.
Exit EnterDistribution();

}  // namespace zetstat
