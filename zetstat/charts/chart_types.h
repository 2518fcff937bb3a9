// The inputs of the two charts.
#pragma once

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

// One sector of a pie chart. A negative frequency draws the sector pulled out
// of the pie.
struct ChartItem {
  double frequency = 0;
  Text<20> label;
};
inline constexpr int kMaxChartItems = 60;

// One bar of a bar chart; the position is not read by the chart.
struct BarPoint {
  double position = 0;
  double height = 0;
};
inline constexpr int kMaxBarPoints = 100;

}  // namespace zetstat
