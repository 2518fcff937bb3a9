// The data menu, first entry of the main screen's menu bar: new data, load,
// view or change, save, discard. Each item first checks that the data set
// allows it and shows why when it does not.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Help context 2. Esc when the user left the menu with Esc (the main screen
// keeps its menu bar); Done or F3 after an item ran or F3 in the menu.
Exit DataMenu();
// Asks for Enter and empties the data set (the archive is not touched).
// Help context 9; Done after Enter, or Esc or F3.
Exit DiscardData();

}  // namespace zetstat
