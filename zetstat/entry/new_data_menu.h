// The new-data menu behind the first item of the data menu: single values
// for one or two samples, or a frequency distribution.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Help context 3. Esc when the menu was left with Esc, F3 when it or the
// entry that ran was left with F3, otherwise Done.
Exit NewDataMenu();

}  // namespace zetstat
