// The sectors of the frequency table's pie chart, one for each class that
// holds observations, labelled with the class and its percentage.
#pragma once

#include <string>

#include <cstdint>

#include "zetstat/charts/chart_types.h"

namespace zetstat {

// The items built last, 1-based.
extern ChartItem chartItems[kMaxChartItems + 1];

// From the grouped classes 1..k of a numeric sample: labels "10.0÷20.0(25.0%)"
// (bounds as BoundText writes them in 6 characters). Returns how many classes
// were left out because they hold nothing.
int16_t BuildClassItems(int k);

// A bound of the grouped classes 1..k of a numeric sample, in at most `room`
// characters: with one decimal, or none when the classes pass 99 or -99; and
// as many more as the class width needs for neighbouring bounds to differ
// (0.00010, 0.00015), in exponent form when that fits and fixed point does not.
std::string BoundText(double bound, int k, int room);

// From classes 1..k of classLabel and classFreq (an alphanumeric sample or a
// distribution): labels "rosso (12.5%)". A class whose frequency is 0, blank
// or negative is left out; returns how many were.
int16_t BuildValueItems(int k);

}  // namespace zetstat
