// The two interaction primitives of every screen: the vertical menu chooser
// with its "<-" marker and the one-line input field. Both return the way the
// user left them: Enter, Esc or, in the chooser, F3.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/pascal_text.h"
#include "zetstat/toolkit/screen.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {

// How the user left a chooser, a field or a screen: Done after Enter (Enter or
// Tab in a field, an action carried out in a screen), Esc, or F3.
enum class Exit { Done, Esc, F3 };

// A chooser's answer: how it was left and, after Enter, the item chosen
// (1..n); 0 after Esc or F3.
struct MenuChoice {
  Exit exit = Exit::Done;
  int16_t item = 0;
};

// Runs a menu of n (1..10) items in `window`, which the caller opened with the
// menu world = (0, 0)-(width, 3 n). F1 shows the help topic `helpTopic` (see
// ShowHelp).
MenuChoice ChooseFromMenu(const MenuItems& items, int n, Real width, WindowSlot window, std::string_view helpTopic);
// A screen's menu, offered from its first item: the menu world sized for n
// items of `width`, then the chooser. After Esc the pixels under the menu
// window are put back and after F3 the work area is cleared.
MenuChoice OfferMenu(const MenuItems& items, int n, Real width, WindowSlot window, std::string_view helpTopic);
// The answer to a key that is not valid: a beep and "ZETE020" on the message line.
void RejectKey();
// Edits `text` in a field of `width` cells at grid column `column` and field row
// `row`; `lead` is the key the caller already read. Esc, or Done after Enter
// or Tab; `text` holds the edited text in both cases.
Exit EditField(int column, int row, int width, Text<80>& text, char lead);

}  // namespace zetstat
