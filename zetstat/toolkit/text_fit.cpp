#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

int16_t FieldScale = 1;

Real FieldRowY(int row) {
  if (Screen.maxY >= 400) return 1.35 * row - 1.6;
  if (Screen.maxY > 200) return 2.0 * row - 1.6;
  return 1.2 * row - 1.6;
}

int FieldPixelY(int row) { return int(std::trunc(FieldRowY(row) * 7 * FieldScale)); }

namespace {

constexpr int kCell = 7;             // field cells are 7 pixels wide
constexpr int kSizeDenominator = 1000;
constexpr double kNarrowestWidth = 0.6;
// The body of a line in font units: from the top of a capital to a little
// below the baseline, enough of a descender to tell p from o.
constexpr int kBodyTop = -12, kBodyBottom = 12;

// Every character a typed value may show: cells of one field row share the
// placement of the tallest, so that the characters of a value stand on one line.
const std::string& PrintableCharacters() {
  static const std::string all = [] {
    std::string s;
    for (char c = 33; c < 127; ++c) s += c;
    return s;
  }();
  return all;
}

void scaleFont(double x, double y) {
  platform::graph::Graphics& g = Gfx();
  int mx, dx, my, dy;
  g.getUserCharSize(mx, dx, my, dy);
  g.setUserCharSize(int(std::lround(double(mx) / dx * x * kSizeDenominator)), kSizeDenominator,
                    int(std::lround(double(my) / dy * y * kSizeDenominator)), kSizeDenominator);
}


// Where a text of `ink` rows (relative to its y) goes in rows top..bottom:
// y moved the least that brings the ink inside, or, when the ink is taller
// than the rows, the `body` rows (capitals and digits) at their top.
int PlaceInRows(int y, int inkTop, int inkBottom, int bodyTop, int top, int bottom) {
  if (inkBottom - inkTop <= bottom - top) return std::clamp(y, top - inkTop, bottom - inkBottom);
  return top - bodyTop;
}

// Lowers the font until the capitals and digits fit `room` rows.
void FitBody(int room) {
  platform::graph::Graphics& g = Gfx();
  for (int step = 0; step < 8; ++step) {
    const int height = g.strokeUnitRow(kBodyBottom) - g.strokeUnitRow(kBodyTop);
    if (height + 1 <= room) break;
    scaleFont(1.0, double(room - 1) / double(height) * (step == 0 ? 1.0 : 0.97));
  }
}

// Draws the text at (x, y) with its letters `dx`, `dy` pixels from there,
// cut to rows top..bottom when `cut`.
void DrawMoved(int x, int y, std::string_view pcText, int dx, int dy, bool cut, int top, int bottom) {
  platform::graph::Graphics& g = Gfx();
  const platform::graph::ViewPort saved = g.getViewSettings();
  g.setGlyphOffset(dx, dy);
  if (cut) {
    g.setViewPort(0, top, Screen.maxX, bottom, true);
    g.outTextXY(x, y - top, pcText);
    g.setViewPort(saved.x1, saved.y1, saved.x2, saved.y2, saved.clip);
  } else {
    g.outTextXY(x, y, pcText);
  }
  g.setGlyphOffset(0, 0);
}

// Draws `pcText` at (x, y), its letters placed by the ink of `reference`
// (itself, or the characters a field may hold, so that the cells of one
// value stand on one line) and moved `dx` across.
void DrawPlaced(int x, int y, std::string_view pcText, std::string_view reference, int top, int bottom, int dx = 0) {
  platform::graph::Graphics& g = Gfx();
  if (bottom < top) return DrawMoved(x, y, pcText, dx, 0, false, top, bottom);
  FitBody(bottom - top + 1);
  int inkTop, inkBottom;
  g.textInkRows(reference, inkTop, inkBottom);
  const int bodyTop = g.strokeUnitRow(kBodyTop);
  if (inkTop > inkBottom) return DrawMoved(x, y, pcText, dx, 0, false, top, bottom);
  int placed = PlaceInRows(y, inkTop, inkBottom, bodyTop, top, bottom);
  // A sign that would be cut away whole (the cursor's underline under CGA's
  // short lines) stands on the edge row instead.
  int ownTop, ownBottom;
  g.textInkRows(pcText, ownTop, ownBottom);
  if (ownTop <= ownBottom && placed + ownTop > bottom) placed = bottom - ownBottom;
  if (ownTop <= ownBottom && placed + ownBottom < top) placed = top - ownTop;
  const bool cut = inkBottom - inkTop > bottom - top;
  DrawMoved(x, y, pcText, dx, placed - y, cut, top, bottom);
}

}  // namespace

void DrawTextInRows(int x, int y, std::string_view pcText, int top, int bottom) {
  DrawPlaced(x, y, pcText, pcText, top, bottom);
}

void FitTextWidth(std::string_view pcText, int x, int right) {
  const int width = Gfx().textWidth(pcText);
  if (width <= 0 || x + width - 1 <= right) return;
  const double factor = double(right - x + 1) / width;
  if (factor >= kNarrowestWidth) scaleFont(factor, 1.0);
}

void DrawTextInWindow(int x, int y, std::string_view pcText) {
  const WindowRect& w = Screen.window[Screen.currentWindowSlot];
  const int left = w.col1 * 8, right = w.col2 * 8 + 7;
  if (x < left || x > right || y > w.row2 || y + Gfx().textHeight(pcText) < w.row1) return Gfx().outTextXY(x, y, pcText);
  FitTextWidth(pcText, x, right - 1);
  DrawTextInRows(x, y, pcText, w.row1 + 1, w.row2 - 1);
}

CellRows FieldCellRows(int row) {
  if (row == 4) return {UpperStripTop() + 1, LowerStripTop() - 1};
  if (row == 5) return {LowerStripTop() + 1, StripsBottom() - 1};
  const int y = FieldPixelY(row);
  CellRows rows{y, y + 14 * FieldScale - 1};
  // A field inside a dialogue's window stays inside its frame.
  const WindowRect& w = Screen.window[Screen.currentWindowSlot];
  if (y > w.row1 && y < w.row2) {
    rows.top = std::max(rows.top, w.row1 + 1);
    rows.bottom = std::min(rows.bottom, w.row2 - 1);
  }
  return rows;
}

void DrawFieldChar(int cell, int row, char c) { DrawFieldChar(cell, row, FieldPixelY(row), c); }

void DrawFieldChar(int cell, int row, int y, char c) {
  platform::graph::Graphics& g = Gfx();
  FieldScale = Screen.maxY >= 400 ? 2 : 1;
  g.setTextStyle(kFontSmall, kHorizontal, 7);
  g.setUserCharSize(1, 1, FieldScale, 1);
  const CellRows rows = FieldCellRows(row);
  const std::string text(1, c);
  FitTextWidth(text, 0, kCell - 2);  // wide letters (m, w) narrowed into their cell
  DrawPlaced(kCell * cell, y, text, PrintableCharacters(), rows.top, rows.bottom,
             (kCell - g.textWidth(text)) / 2);
}

void EraseFieldCell(int cell, int row) {
  const CellRows rows = FieldCellRows(row);
  platform::graph::Graphics& g = Gfx();
  const int x0 = kCell * cell;
  for (int py = rows.top; py <= rows.bottom; ++py)
    for (int px = x0; px <= x0 + kCell - 1; ++px) g.putPixel(px, py, 0);
}

}  // namespace zetstat
