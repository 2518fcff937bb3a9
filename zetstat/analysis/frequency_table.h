// The frequency table of a sample or of the distribution, drawn as a pie chart
// of labelled sectors beside the summary indices.
#pragma once

#include "zetstat/dialogs/menus.h"

namespace zetstat {

// Item 2 of the analysis menu. Esc when the user left that way (the menu
// shows itself again), F3; otherwise Done, and the chart and the summary stay
// in the work area.
Exit ShowFrequencyTable();

// Writes the observation count line under a chart: the caption "ZETS076" and
// the total, preceded by the name of the sample (`sampleId`, or none).
void DrawObservationCount(const char* sampleId, long total);

}  // namespace zetstat
