/*
 * Draws the frequency table screen: a count of observations, a pie chart of the chart items and
 * the summary indices. ShowFrequencyTable builds the items from the distribution's classes, or
 * from a sample's classes after the sample is chosen and grouped. The pie gets the count line's
 * row as the lowest row its texts may reach.
 */
#include "zetstat/analysis/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/analysis/chart_items.h"
#include "zetstat/analysis/sample_choice.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/charts/chart_text.h"
#include "zetstat/charts/pie_chart.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {

namespace {

constexpr Real kCountLine = 2.8;

// The pixel row the count line's letters start on.
int countLineTop() {
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  return WorldY(kCountLine);
}

}  // namespace

// Writes the sample's name when an id is given, then the caption, then the total in the Lines
// world of the work area.
void DrawObservationCount(const char* sampleId, long total) {
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  if (sampleId) DrawResultText(8, kCountLine, FetchString(sampleId));
  const std::string caption = FetchString("ZETS076");
  DrawResultText(60, kCountLine, caption);
  // The count stands in its place when it fits inside the chart's frame, else
  // it moves left towards its caption: a distribution's total may have eight
  // digits.
  const std::string count = std::to_string(total);
  const int chartInside = ChartBesideResultsRight() * 8 + 7 - 2;
  const int afterCaption = WorldX(60) + int(caption.size() + 1) * kCharPixels;
  // The count is right-aligned against chartInside but never placed right of world x 128. It also
  // never overlaps its caption, which wins when the two limits conflict.
  const int x = std::max(afterCaption, std::min<int>(WorldX(128), chartInside - int(count.size()) * kCharPixels + 1));
  const bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  DrawWorldText(x, WorldY(kCountLine), count, kFontDefault, kHorizontal, 1, 1);
  Screen.pixelMode = saved;
}

Exit ShowFrequencyTable() {
  HelpContext = 12;
  Analysis.summaryDisplayMode = kShowSummary;
  int itemCount = 0;
  if (Data.currentKind == DataKind::Distribution) {
    ComputeDistributionMode();
    // itemCount counts only the classes that got a sector, since empty classes are left out of
    // chartItems.
    itemCount = Data.classCount - BuildValueItems(Data.classCount);
    long total = 0;
    for (int i = 1; i <= Data.classCount; ++i) total += FrequencyOf(Data.classFreq[i].view());
    // Where a sample's count stands, above the bottom of the work area.
    DrawObservationCount(nullptr, total);
  } else {
    if (const Exit grouping = ChooseAndGroupSample("SAA"); grouping != Exit::Done) return grouping;
    // classCount 0 is what the grouping leaves when a sample has more than kMaxClasses distinct
    // texts.
    if (Data.classCount == 0) {
      ShowMessage("ZETI014");
      if (TwoSamples()) ClearWindow(WindowSlot::SampleChooser);
      return Exit::Done;
    }
    const bool first = Data.currentSample == "1";
    const int k = first ? Data.groupCount1 : Data.groupCount2;
    const bool numeric = (first ? Data.kind1 : Data.kind2) == DataKind::Numeric;
    itemCount = k - (numeric ? BuildClassItems(k) : BuildValueItems(k));
    UseWorld(WorldSlot::Lines);
    UseWindow(WindowSlot::WorkArea);
    ClearWindow(WindowSlot::WorkArea);
    FrameWindow();
    DrawObservationCount(first ? "ZETS026" : "ZETS027", first ? Data.count1 : Data.count2);
  }

  // Taken while the Lines world and work area window are still in use, because countLineTop itself
  // selects them. It gives the pie's texts a floor three pixels above the count line.
  const int lowestTextRow = countLineTop() - 3;
  UseWindow(WindowSlot::AnalysisMenu);
  ClearWindow(WindowSlot::AnalysisMenu);
  OpenArea(WindowSlot::ChartArea, {0, WorkAreaTop(), ChartBesideResultsRight(), WorkAreaBottom()}, WorldSlot::Panel,
           {0, 0, 240, 120});
  SetDrawColor(15);
  FrameWindow();
  DrawPieChart(115, 60, 45, 45, 0.65, 1.25, chartItems, int16_t(itemCount), 1, 1, lowestTextRow);

  ShowSummaryOfCurrentData();
  return Exit::Done;
}

}  // namespace zetstat
