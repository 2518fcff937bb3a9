// The class-width dialog: the proposed width in a small window over the work
// area, changed by typing a new one, confirmed with Enter.
#include <cmath>
#include <string>

#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/analysis/class_bounds.h"
#include "zetstat/analysis/class_building.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {

namespace {

constexpr int kFieldRow = 16;
constexpr int16_t kZeroWidth = 32;

// The field's column, length and format for a width.
struct FieldShape {
  int column, length, width, decimals;
};
FieldShape shapeFor(double width) {
  if (width > 999) return {12, 6, 6, 1};
  if (width > 99) return {13, 6, 6, 2};
  if (width > 9) return {14, 5, 5, 2};
  return {15, 4, 4, 2};
}

// Characters in the field's cells, in the field's font.
void drawCells(int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) DrawFieldChar(column + int(i), kFieldRow, text[i]);
}

// The width as the field shows it: right-aligned in `width` characters, and
// no longer than the field's `length` (huge widths in exponent form); a width
// below 1 as the number it is, never rounded to 0.00 (0.00005 as 5E-5).
std::string shownWidth(double value, int width, int length, int decimals) {
  std::string text = value != 0 && std::abs(value) < 1 ? FormatRealExactWithin(value, decimals, length)
                                                       : FormatRealWithin(value, decimals, length);
  if (int(text.size()) < width) text.insert(0, size_t(width) - text.size(), ' ');
  return text;
}

bool startsAWidth(uint8_t key) { return (key >= '0' && key <= '9') || key == '.' || key == ' '; }

}  // namespace

WidthChoice AskClassWidth(double maximum, double minimum, double proposed) {
  OpenArea(WindowSlot::ClassWidthDialog, {4, 13 * Screen.lineHeight + 5, Screen.barSlotWidth + 8, 16 * Screen.lineHeight + 5},
           WorldSlot::Panel, {0, 0, 68, 8});
  SaveArea(WindowSlot::ClassWidthDialog);
  ClearWindow(WindowSlot::ClassWidthDialog);
  FrameWindow();
  DrawWorldText(4, 0.6, FetchString("ZETS036"), kFontSmall, kHorizontal, 4, 2);
  FieldScale = Screen.maxY >= 400 ? 2 : 1;
  WidthChoice chosen{Exit::Done, proposed, 0};
  double& width = chosen.width;
  drawCells(width > 999 ? 12 : 13, shownWidth(width, 6, 6, width > 999 ? 1 : 2));

  const FieldShape shape = shapeFor(width);
  // Why the width as it stands was refused: 0 it was not, kNotANumber for a
  // text that does not read, kZeroWidth once a width of 0 was answered.
  int16_t refusal = kNumberReads;
  bool first = true, done = false;
  while (!done) {
    drawCells(shape.column, "_");
    const uint8_t key = ReadKey();
    ClearWindow(WindowSlot::MessageLine);
    bool keyError = false;
    if (key == kKeyEnter) {
      done = true;
    } else if (key == kKeyEsc) {
      ClearWindow(WindowSlot::ClassWidthDialog);
      RestoreArea(WindowSlot::ClassWidthDialog);
      return {Exit::Esc, width, chosen.classes};
    } else if (startsAWidth(key)) {
      if (first) EditText = shownWidth(width, shape.width, shape.length, shape.decimals);
      EditField(shape.column, kFieldRow, shape.length, EditText, char(key));  // Esc keeps the text as typed
      StripBlanks();
      int32_t whole = 0;
      double typed = 0;
      CheckNumber(EditText.view(), 'r', whole, typed, refusal);
      if (refusal == kNumberReads) {
        done = true;
        width = std::abs(typed);  // a width has no sign
      } else {
        ShowMessage("ZETE080");
        refusal = kNotANumber;
        done = false;
        first = false;
        width = 0;
      }
    } else if (key == kExtendedKey) {
      const uint8_t scan = ReadKey();
      if (scan == kScanF3) {
        ClearWindow(WindowSlot::WorkArea);
        return {Exit::F3, width, chosen.classes};
      }
      if (scan == kScanF1) {
        ShowContextHelp();
        OpenArea(WindowSlot::WorkArea, WorkAreaRect(), WorldSlot::Lines, kTextLineWorld);
      } else {
        ShowMessage("ZETE020");
        keyError = true;
      }
    } else {
      ShowMessage("ZETE020");
      keyError = true;
    }

    // Every pass ends with the check of the width as it now stands.
    if (width == 0) {
      done = false;
      if (refusal == kNumberReads && !keyError) ShowMessage("ZETE041");
      refusal = kZeroWidth;
    } else if (refusal == kNumberReads) {
      if (ClassCountFor(maximum, minimum, width) > kMaxClasses) {
        ShowMessage("ZETE037");
        done = false;
        first = false;
      } else {
        chosen.classes = int16_t(WholePart((maximum - minimum) / width) + 1);
      }
    }
  }
  return chosen;
}

}  // namespace zetstat
