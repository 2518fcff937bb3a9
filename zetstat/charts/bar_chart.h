// A row of filled bars of equal width across the whole current window.
#pragma once

#include <cstdint>

#include "zetstat/charts/chart_types.h"

namespace zetstat {

// Draws |n| bars from points[1..|n|] (heights in world y units of the current
// world and window), each with a random fill pattern and colour and an outline
// in the drawing colour. n > 0: bars stand on the bottom edge of the window
// (on the top edge when the world's y axis runs down) and heights count by
// magnitude; n < 0: bars stand on the line of world y = 0, which is drawn
// first, and keep their sign. Fewer than 2 bars draw nothing.
void DrawBarChart(const BarPoint* points, int16_t n);

}  // namespace zetstat
