// The sample analysis: the class frequencies of a sample or of the
// distribution as a bar chart with reference lines, frequency labels and
// class names, beside the summary indices.
#pragma once

#include "zetstat/dialogs/menus.h"

#include "zetstat/charts/chart_types.h"

namespace zetstat {

// Item 1 of the analysis menu. Esc when the user left that way (the menu
// shows itself again), F3; otherwise Done, and the chart and the summary stay
// in the work area.
Exit ShowFrequencyBarChart();

// The parts of the chart, drawn in the bar world (0, 0)-(barCount, M + M/6)
// for points[1..barCount], of which 2..barCount-1 are the classes; `lift` is
// how many pixels the chart's bottom was raised to make room for the class
// names.
void DrawReferenceLines(const BarPoint* points, int barCount, double M);
void DrawFrequencyLabels(const BarPoint* points, int barCount, double M, int lift);
// Class names under the bars: the texts of classLabel[1..k] ...
void DrawValueLabels(int k, int barCount, double M, int lift);
// ... or the bounds of the numeric classes.
void DrawBoundLabels(int k, int barCount, double M, int lift);

}  // namespace zetstat
