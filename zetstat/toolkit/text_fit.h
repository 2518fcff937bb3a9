// Keeps the stroked font's letters inside the rows the screen clears for
// them. The font's letters reach above and below their nominal cell (accents,
// descenders), and on the smaller adapters one screen line is barely taller
// than a capital, while neighbouring windows share their edge rows and clear
// them. So each text keeps the position the layout gives it (and traces),
// and its letters stay where the font puts them unless their ink would leave
// the text's rows: then the letters move into them. A text taller than its
// rows (only on CGA's 8-pixel lines) keeps the height of its capitals and
// digits, made lower only when those do not fit, stands with them at the top
// of its rows, and loses the part of its descenders and accents beyond them.
// Cells of typed values are fitted the same way, each character centred in
// its 7-pixel cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/toolkit/screen.h"

namespace zetstat {

// The vertical scale of field text: 2 on screens of 400 lines or more, else 1.
extern int16_t FieldScale;
// The field row's place on the screen, in units of 7 · FieldScale pixels.
Real FieldRowY(int row);
// The pixel row of a field row.
int FieldPixelY(int row);

// With the text style already set: draws `pcText` at (x, y), its letters
// moved (and if need be lowered and cut) so that they lie within rows
// top..bottom.
void DrawTextInRows(int x, int y, std::string_view pcText, int top, int bottom);

// With the text style already set: narrows the font (down to 60 % of its
// width) so that `pcText` drawn at x ends by pixel `right`.
void FitTextWidth(std::string_view pcText, int x, int right);

// Draws a horizontal stroked text at (x, y) fitted into the current window,
// inside its edge rows and columns, which frames are drawn on and neighbouring
// windows share; a text that does not start at the window is drawn as it is.
void DrawTextInWindow(int x, int y, std::string_view pcText);

// The character cells of typed values: 7 pixels wide, on field row `row`.
// The rows a cell's character may use: on the strip rows 4 and 5 the rows
// inside the strip's window, elsewhere the field's 14 x FieldScale rows (the
// row below them is often a dialogue's frame).
struct CellRows {
  int top, bottom;
};
CellRows FieldCellRows(int row);
// Draws one character, centred in cell `cell` of field row `row`, in the
// current colour; the text stands at the field's row y, or at `y` (its letters
// in the row's cell rows either way).
void DrawFieldChar(int cell, int row, char c);
void DrawFieldChar(int cell, int row, int y, char c);
// Clears the cell to the background.
void EraseFieldCell(int cell, int row);

}  // namespace zetstat
