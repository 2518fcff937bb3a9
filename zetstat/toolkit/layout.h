// Where the main screen's fixed areas lie, and the world extents drawn in
// them. Rows are pixel rows counted in lines of Screen.lineHeight pixels,
// columns are 8-pixel columns; the screens that open over the work area place
// themselves with these.
#pragma once

#include <cmath>

#include "zetstat/toolkit/screen.h"

namespace zetstat {

// --- rows ---------------------------------------------------------------------
inline int MenuBarBottom() { return Screen.lineHeight + 3; }
inline int MessageLineTop() { return 2 * Screen.lineHeight - 3; }  // also the title's bottom row
inline int MessageLineBottom() { return 3 * Screen.lineHeight; }
inline int UpperStripTop() { return 3 * Screen.lineHeight; }
inline int LowerStripTop() { return 4 * Screen.lineHeight; }  // also the upper strip's bottom row
inline int StripsBottom() { return 5 * Screen.lineHeight; }   // where the charts' windows begin
// The frequency strip reaches lower than the sample strip in its place.
inline int FrequencyStripBottom() { return 5 * Screen.lineHeight + 7; }
inline int WorkAreaTop() { return 5 * Screen.lineHeight + 8; }
inline int WorkAreaBottom() { return 23 * Screen.lineHeight; }
inline int KeyLineTop() { return 23 * Screen.lineHeight + 1; }
// The row a chart's plot ends on before its hanging labels lift it.
inline int PlotBottom() { return 20 * Screen.lineHeight; }
// The first row of the pop-up menus opened from the menu bar.
inline int BarMenuTop() { return 6 * Screen.lineHeight + 3; }

// --- columns --------------------------------------------------------------------
// The right edge of the frequency chart and of the regression plot's room.
inline int ChartRight() { return 2 * (Screen.maxColumn / 3); }
// The right edge of a chart that leaves the work area's right part to its results.
inline int ChartBesideResultsRight() { return int(std::lround(0.61 * Screen.maxColumn)); }

// --- rectangles -------------------------------------------------------------------
inline WindowRect MenuBarRect(int entry) {
  return {(entry - 1) * Screen.barSlotWidth, 0, entry * Screen.barSlotWidth - 1, MenuBarBottom()};
}
inline WindowRect MessageLineRect() { return {0, MessageLineTop(), Screen.maxColumn, MessageLineBottom()}; }
inline WindowRect WorkAreaRect() { return {0, WorkAreaTop(), Screen.maxColumn, WorkAreaBottom()}; }
inline WindowRect KeyLineRect() { return {0, KeyLineTop(), Screen.maxColumn, Screen.maxY}; }
// The two-item choosers opened from the data menu: the kind of new data, the
// sample to save.
inline WindowRect DataMenuChooserRect() { return {2, 12 * Screen.lineHeight + 3, Screen.barSlotWidth + 6, 14 * Screen.lineHeight + 6}; }

// --- world extents ------------------------------------------------------------------
inline constexpr WorldRect kMenuBarWorld{0, 0, 48, 3};
// Lines of text across the screen: the message line, the work area, the strips.
inline constexpr WorldRect kTextLineWorld{0, 0, 240, 3};
inline constexpr WorldRect kKeyLineWorld{0, 0, 240, 6};
// A menu of `items` lines of `width` units, three units a line.
constexpr WorldRect MenuWorld(Real width, int items) { return {0, 0, width, Real(3 * items)}; }

}  // namespace zetstat
