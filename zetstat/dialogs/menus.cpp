/*
 * Provides the vertical menu chooser and the one-line input field, plus the shared reaction to a
 * refused key. ChooseFromMenu draws item i in the world band 3(i-1)..3i and moves a "<-" marker
 * with the arrow keys. OfferMenu wraps it: it sizes the menu world first, then restores pixels
 * after Esc or clears the work area after F3. EditField keeps the typed characters in an 81-byte
 * buffer in which a 0 byte ends the text, drawing and erasing one field cell per key.
 */
#include "zetstat/dialogs/menus.h"

#include <array>
#include <cmath>

#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/help_viewer.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {

namespace {

void drawMarker(Real width, int selection, int colour) {
  SetDrawColor(colour);
  // Drawing in colour 0 erases the marker; the band keeps the text inside its own item's row.
  DrawWorldTextInBand(0.9 * width, 3 * (selection - 1) + 0.1, "<-", kFontSmall, kHorizontal, 4, 2, 3 * (selection - 1),
                      3 * selection);
}

void clearMessageLine() { ClearWindow(WindowSlot::MessageLine); }

}  // namespace

MenuChoice ChooseFromMenu(const MenuItems& items, int n, Real width, WindowSlot window, std::string_view helpTopic) {
  UseWorld(WorldSlot::Menu);
  UseWindow(window);
  ClearWindow(window);
  SetDrawColor(15);
  FrameWindow();
  for (int i = 1; i <= n; ++i)
    DrawWorldTextInBand(4, 3 * (i - 1) + 0.1, items[i].str(), kFontSmall, kHorizontal, 4, 2, 3 * (i - 1), 3 * i);
  int selection = 1;
  drawMarker(width, selection, 15);
  for (;;) {
    uint8_t key = ReadKey();
    clearMessageLine();
    // Enter leaves the menu drawn; only Esc and F3 clear the window.
    if (key == kKeyEnter) return {Exit::Done, int16_t(selection)};
    if (key == kKeyEsc) {
      ClearWindow(window);
      return {Exit::Esc, 0};
    }
    // Any key other than Enter and Esc must be an extended key; its scan code is read by a second
    // ReadKey.
    if (key != kExtendedKey) {
      RejectKey();
      continue;
    }
    uint8_t scan = ReadKey();
    switch (scan) {
      case kScanF1:
        ShowHelp(helpTopic);
        SetWorld(WorldSlot::Menu, MenuWorld(width, n));
        break;
      case kScanF3:
        ClearWindow(window);
        return {Exit::F3, 0};
      case kScanUp:
      case kScanDown: {
        bool up = scan == kScanUp;
        // These are selected again before the marker moves, because RejectKey and clearMessageLine
        // work in the message line's window.
        UseWorld(WorldSlot::Menu);
        UseWindow(window);
        drawMarker(width, selection, 0);
        // The selection wraps around: with n = 5, Up from 1 gives (1+3)%5+1 = 5, and Down from 5
        // gives 0+1 = 1.
        selection = up ? ((selection + n - 2) % n) + 1 : (selection % n) + 1;
        drawMarker(width, selection, 15);
        break;
      }
      default:
        RejectKey();
    }
  }
}

MenuChoice OfferMenu(const MenuItems& items, int n, Real width, WindowSlot window, std::string_view helpTopic) {
  SetWorld(WorldSlot::Menu, MenuWorld(width, n));
  const MenuChoice choice = ChooseFromMenu(items, n, width, window, helpTopic);
  // The restore only has something to put back if the caller saved the window with SaveArea before
  // the menu was drawn.
  if (choice.exit == Exit::Esc) RestoreArea(window);
  if (choice.exit == Exit::F3) ClearWindow(WindowSlot::WorkArea);
  return choice;
}

void RejectKey() {
  SetDrawColor(12);
  LookupText("ZETE020");
  if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::MessageLine);
  ClearWindow(WindowSlot::MessageLine);
  Sound(3000);
  Delay(250);
  NoSound();
  // The world and window are left on the message line; callers that keep drawing select their own
  // again.
  DrawWorldText(4, 0.1, CatalogMessage.str(), kFontSmall, kHorizontal, 4, 2);
  SetDrawColor(15);
}

Exit EditField(int column, int row, int width, Text<80>& text, char lead) {
  // A screen of 400 or more pixel rows draws field cells at double scale.
  FieldScale = Screen.maxY >= 400 ? 2 : 1;
  const int last = column + width - 1;
  std::array<char, 81> buffer{};  // a 0 byte ends the text

  // Cells of the field's row (the rows the row's characters may use, so that
  // erasing one never touches a neighbouring line).
  auto erase = [&](int p) { EraseFieldCell(column + p, row); };
  auto draw = [&](int p, char c) { DrawFieldChar(column + p, row, c); };
  auto cursor = [&](int p) { draw(p, '_'); };

  int pos = 0;
  erase(pos);
  draw(pos, lead);
  // With a one-cell field the cursor stays on the lead's own cell.
  if (width > 1) pos = 1;
  for (size_t i = 0; i < text.size() && i < 80; ++i) buffer[i] = text.at(i);
  // The lead key replaces the first character of the existing text; buffer[80] is never written,
  // so the text is always ended.
  buffer[0] = lead;
  cursor(pos);

  Exit exit = Exit::Done;
  for (bool done = false; !done;) {
    uint8_t key = ReadKey();
    if (key == kKeyEsc) {
      exit = Exit::Esc;
      done = true;
    } else if (key == kKeyEnter || key == kKeyTab) {
      done = true;
    } else if (key == kKeyBackspace) {
      if (pos > 0) {
        erase(pos);
        buffer[pos] = 0;
        --pos;
        erase(pos);
        buffer[pos] = 0;
        cursor(pos);
      }
    } else if (key == kExtendedKey) {
      uint8_t scan = ReadKey();
      if (scan == kScanRight && column + pos < last) {
        erase(pos);
        if (buffer[pos] != 0) draw(pos, buffer[pos]);
        else buffer[pos] = ' ';
        ++pos;
        cursor(pos);
      } else if (scan == kScanLeft && pos > 0) {
        erase(pos);
        if (buffer[pos] != 0) draw(pos, buffer[pos]);
        --pos;
        cursor(pos);
      }
    } else {
      erase(pos);
      draw(pos, char(key));
      buffer[pos] = char(key);
      // On the last cell the cursor stays put, and later keys overwrite that cell.
      if (column + pos < last) ++pos;
      cursor(pos);
    }
  }
  // The text ends at the first 0 byte, so characters after a cleared cell are dropped.
  text = std::string_view(buffer.data());
  return exit;
}

}  // namespace zetstat
