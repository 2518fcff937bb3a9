/*
 * Fills the shared 1-based chartItems array with one labelled sector for each non-empty class,
 * taken from either the numeric grouping or the text and distribution classes. Each item's share
 * of the total is then appended to its label, and the pie chart reads the array afterwards.
 */
#include "zetstat/analysis/chart_items.h"

#include <string>

#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"

namespace zetstat {

ChartItem chartItems[kMaxChartItems + 1];

namespace {

std::string cut(const std::string& text, size_t n) { return text.substr(0, n); }

// Appends the percentages of the `count` items built to their labels.
void appendPercentages(int count, double sum, const char* opening) {
  for (int i = 1; i <= count; ++i) {
    // The share as a percentage with one decimal, cut to 6 characters: frequency 3 of a sum of 8
    // gives 37.5. The sum is above 0 whenever count is, since only positive frequencies are added.
    const std::string p = cut(FormatReal(chartItems[i].frequency * 100 / sum, 1, 1), 6);
    chartItems[i].label = cut(chartItems[i].label.str() + opening + p + "%)", 20);
  }
}

}  // namespace

std::string BoundText(double bound, int k, int room) {
  // Uses one decimal unless the last class's upper bound passes 99 or the first lower bound passes
  // -99.
  const int usual = Data.groupUpper[k] <= 99 && Data.groupLower[1] >= -99 ? 1 : 0;
  const int needed = DecimalsOf(Data.groupUpper[1] - Data.groupLower[1]);
  if (needed <= usual) return FormatRealWithin(bound, usual, room);
  return FormatRealExactWithin(bound, needed, room);
}

int16_t BuildClassItems(int k) {
  int16_t empty = 0;
  double sum = 0;
  int next = 1;
  for (int i = 1; i <= k; ++i) {
    if (Data.groupFreq[i] == 0) {
      ++empty;
      continue;
    }
    ChartItem& item = chartItems[next++];
    item.frequency = Data.groupFreq[i];
    item.label = BoundText(Data.groupLower[i], k, 6) + "\xF6" + BoundText(Data.groupUpper[i], k, 6);
    sum += item.frequency;
  }
  appendPercentages(next - 1, sum, "(");
  return empty;
}

int16_t BuildValueItems(int k) {
  int16_t empty = 0;
  double sum = 0;
  int next = 1;
  for (int i = 1; i <= k; ++i) {
    const int32_t f = FrequencyOf(Data.classFreq[i].view());
    if (f <= 0) {
      ++empty;
      continue;
    }
    ChartItem& item = chartItems[next++];
    item.frequency = f;
    item.label = Data.classLabel[i].view();
    sum += item.frequency;
  }
  appendPercentages(next - 1, sum, " (");
  return empty;
}

}  // namespace zetstat
