// The sectors of the frequency table's pie chart, one for each class that
// holds observations, labelled with the class and its percentage.
#pragma once

#include <cstdint>

#include "zetstat/charts/chart_types.h"

namespace zetstat {

// The items built last, 1-based.
extern ChartItem chartItems[kMaxChartItems + 1];

// From the grouped classes 1..k of a numeric sample: labels "10.0÷20.0(25.0%)"
// (bounds without decimals when they pass 99 or -99). Returns how many classes
// were left out because they hold nothing.
int16_t BuildClassItems(int k);

// From classes 1..k of classLabel and classFreq (an alphanumeric sample or a
// distribution): labels "rosso (12.5%)". A class whose frequency is 0, blank
// or negative is left out; returns how many were.
int16_t BuildValueItems(int k);

}  // namespace zetstat
