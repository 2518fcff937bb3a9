// The new-data menu behind the first item of the data menu: single values
// for one or two samples, or a frequency distribution.
#pragma once

namespace zetstat {

// Help context 3. StatusCode 50 after Esc, 51 after F3, otherwise the status
// of the entry that ran.
void NewDataMenu();

}  // namespace zetstat
