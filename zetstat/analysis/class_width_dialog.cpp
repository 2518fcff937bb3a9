// The class-width dialog: the proposed width in a small window over the work
// area, changed by typing a new one, confirmed with Enter.
#include <cmath>
#include <string>

#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/analysis/class_bounds.h"
#include "zetstat/analysis/class_building.h"
#include "zetstat/analysis/readings.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/crt.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/menus.h"
#include "zetstat/toolkit/text_fit.h"
#include "zetstat/toolkit/messages.h"
#include "zetstat/toolkit/number_checks.h"

namespace zetstat {

namespace {

constexpr int kFieldRow = 16;
constexpr int16_t kStatusBadWidth = 32;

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
// no longer than the field's `length` (huge widths in exponent form).
std::string shownWidth(double value, int width, int length, int decimals) {
  std::string text = FormatRealWithin(value, decimals, length);
  if (int(text.size()) < width) text.insert(0, size_t(width) - text.size(), ' ');
  return text;
}

bool startsAWidth(uint8_t key) { return (key >= '0' && key <= '9') || key == '.' || key == ' '; }

}  // namespace

void AskClassWidth(double maximum, double minimum, double& width, int16_t& classes) {
  OpenArea(WindowSlot::ClassWidthDialog, {4, 13 * LineHeight + 5, BarSlotWidth + 8, 16 * LineHeight + 5},
           WorldSlot::Panel, {0, 0, 68, 8});
  SaveArea(WindowSlot::ClassWidthDialog);
  ClearWindow(WindowSlot::ClassWidthDialog);
  FrameWindow();
  DrawWorldText(4, 0.6, FetchString("ZETS036"), kFontSmall, kHorizontal, 4, 2);
  FieldScale = ScreenMaxY >= 400 ? 2 : 1;
  drawCells(width > 999 ? 12 : 13, shownWidth(width, 6, 6, width > 999 ? 1 : 2));

  const FieldShape shape = shapeFor(width);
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
      StatusCode = kStatusEsc;
      return;
    } else if (startsAWidth(key)) {
      if (first) EditText = shownWidth(width, shape.width, shape.length, shape.decimals);
      EditField(shape.column, kFieldRow, shape.length, EditText, char(key));
      StripBlanks();
      int32_t whole = 0;
      double typed = 0;
      CheckNumber(EditText.view(), 'r', whole, typed, StatusCode);
      if (StatusCode == kStatusOk) {
        done = true;
        width = std::abs(typed);  // a width has no sign
      } else {
        ShowMessage("ZETE080");
        StatusCode = kNotANumber;
        done = false;
        first = false;
        width = 0;
      }
    } else if (key == kExtendedKey) {
      const uint8_t scan = ReadKey();
      if (scan == kScanF3) {
        StatusCode = kStatusF3;
        ClearWindow(WindowSlot::WorkArea);
        return;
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
      if (StatusCode == kStatusOk && !keyError) ShowMessage("ZETE041");
      StatusCode = kStatusBadWidth;
    } else if (StatusCode == kStatusOk) {
      if (ClassCountFor(maximum, minimum, width) > kMaxClasses) {
        ShowMessage("ZETE037");
        done = false;
        first = false;
      } else {
        classes = int16_t(WholePart((maximum - minimum) / width) + 1);
      }
    }
  }
}

}  // namespace zetstat
