// A row of filled bars of equal width across the whole current window.
#pragma once

#include <cstdint>

#include "zetstat/charts/chart_types.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

// Draws |n| bars from points[1..|n|] (heights in world y units of the current
// world and window), each with a random fill pattern and colour and an outline
// in the drawing colour. n > 0: bars stand on the bottom edge of the window
// (on the top edge when the world's y axis runs down) and heights count by
// magnitude; n < 0: bars stand on the line of world y = 0, which is drawn
// first, and keep their sign. Fewer than 2 bars draw nothing.
void DrawBarChart(const BarPoint* points, int16_t n);

// The pixel columns bar `i` (1..count) of `count` takes in window `w`, as
// DrawBarChart draws them: from its left edge x1 to its right edge x2 (the
// next bar's left edge).
void BarColumns(const WindowRect& w, int count, int i, int& x1, int& x2);

}  // namespace zetstat
