// Typing one or two samples on the strips of the main screen: the values of
// sample 1, Enter, the values of sample 2, Enter. Only then is each sample
// judged numeric or alphanumeric and stored in the data set; Esc or F3 on the
// way throws away everything typed.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Help context 4. Done after a normal end, or Esc or F3.
Exit EnterSamples();

}  // namespace zetstat
