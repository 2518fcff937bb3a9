// The archive's dialogues behind the data menu: the list of the first five
// names, loading a record by its number, and saving the current sample or
// distribution under a name (replacing a record when five are present).
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// The list window (ArchiveList): the listed names numbered 1.., a line and the caption
// "ZETS056" before the place where the number is typed.
void ShowArchiveList();
// Help context 6. A sample record goes into the slot the data menu chose, or
// into the slot the user chooses when the data set is empty; a distribution
// only into an empty data set. Done once a record is loaded, or Esc or F3.
Exit LoadDialogue();
// Help context 8. With two samples the user first chooses which to save.
// Done with the record written, or Esc or F3. A file failure ends the
// program through the fatal error screen.
Exit SaveDialogue();

}  // namespace zetstat
