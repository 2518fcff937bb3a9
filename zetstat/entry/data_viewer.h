// Viewing and changing the values of the data set on the strips of the main
// screen: a sample's values on its strip, or a distribution's class values
// and frequencies on the two strips. The cursor walks the values one by one;
// a value can be kept, changed or emptied, and new values can be added at the
// end. Emptied values are removed when the changes are written back.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Help context 7. Esc (nothing changes), F3 (the changes before the cursor
// are kept), otherwise Done.
Exit ViewModifyData();
// The editor of one list on strip row 4 or 5; `count` is the number of
// values in the list and becomes the number the editor leaves. Esc drops the
// changes; Done (the list ended) and F3 keep them.
Exit EditValues(int& count, int row);

}  // namespace zetstat
