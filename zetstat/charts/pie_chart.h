// A pie of filled, labelled sectors in the current window and world.
#pragma once

#include <cstdint>

#include "zetstat/charts/chart_types.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

// A point of the pie, in world units.
struct PiePoint {
  Real x = 0, y = 0;
};

// Draws items[1..n] as sectors of a pie centred at (cx, cy) with `radius`
// (world units), the first starting at `startAngle` degrees from the positive
// x axis towards the top of the screen, the others following clockwise.
// labelMode: 0 no fill and no label, 1 the label, 2 the label and the
// frequency, 3 the frequency. The fill starts at fillFactor and the label at
// labelFactor times the radius along the sector's bisector. Every text is
// written, inside the window and above `lowestTextRow` (a pixel row; -1 for
// the window's bottom): beside its sector, moved along the rim or stacked at
// the sides with a leader line where neighbours collide; where they cannot
// all stand so, each sector gets its number and the texts stand, numbered, in
// a legend in the free part of the window; where not even that fits, the pie
// is drawn smaller. While drawing, AspectFactor becomes the correction q that
// makes the pie round on the screen.
void DrawPieChart(Real cx, Real cy, Real radius, Real startAngle, Real fillFactor, Real labelFactor,
                  const ChartItem* items, int16_t n, uint8_t labelMode, uint8_t labelShift, int lowestTextRow = -1);

// One sector of `angle` degrees starting at S, which it moves to its end; its
// label stands where its bisector puts it (labelShift scales its offset).
void DrawPieSector(Real cx, Real cy, PiePoint& S, Real fillFactor, Real labelFactor, Real angle, Real frequency,
                   const Text<20>& label, uint8_t labelMode, uint8_t labelShift, int index);

}  // namespace zetstat
