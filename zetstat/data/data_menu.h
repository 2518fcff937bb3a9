// The data menu, first entry of the main screen's menu bar: new data, load,
// view or change, save, discard. Each item first checks that the data set
// allows it and shows why when it does not.
#pragma once

namespace zetstat {

// Help context 2. StatusCode 50 when the user left with Esc, 51 with F3,
// otherwise the status of the last operation.
void DataMenu();
// Asks for Enter and empties the data set (the archive is not touched).
// Help context 9; StatusCode 50 after Esc, 51 after F3.
void DiscardData();

}  // namespace zetstat
