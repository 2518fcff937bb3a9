// Typing a frequency distribution: the class values on the upper strip (up
// to 25), Enter, then a whole-number frequency for each class on the lower
// strip. The class lists of the data set are written as the user types.
#pragma once

namespace zetstat {

// Help context 5. StatusCode 50 after Esc, 51 after F3 (both throw away
// everything typed), otherwise 0.
void EnterDistribution();

}  // namespace zetstat
