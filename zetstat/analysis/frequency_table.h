// The frequency table of a sample or of the distribution, drawn as a pie chart
// of labelled sectors beside the summary indices.
#pragma once

namespace zetstat {

// Item 2 of the analysis menu. StatusCode 50 when the user left with Esc (the
// menu shows itself again), 51 after F3; otherwise the chart and the summary
// stay in the work area.
void ShowFrequencyTable();

// Writes the observation count line under a chart: the caption "ZETS076" and
// the total, preceded by the name of the sample (`sampleId`, or none).
void DrawObservationCount(const char* sampleId, long total);

}  // namespace zetstat
