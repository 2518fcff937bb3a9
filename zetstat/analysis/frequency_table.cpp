#include "zetstat/analysis/frequency_table.h"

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
}

void DrawObservationCount(const char* sampleId, long total) {
  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  if (sampleId) DrawResultText(8, 2.8, FetchString(sampleId));
  DrawResultText(60, 2.8, FetchString("ZETS076"));
  DrawResultText(128, 2.8, std::to_string(total));
}

Exit ShowFrequencyTable() {
  HelpContext = 12;
  Analysis.summaryDisplayMode = kShowSummary;
  int itemCount = 0;
  if (Data.currentKind == DataKind::Distribution) {
    ComputeDistributionMode();
    itemCount = Data.classCount - BuildValueItems(Data.classCount);
    long total = 0;
    for (int i = 1; i <= Data.classCount; ++i) total += FrequencyOf(Data.classFreq[i].view());
    // Where a sample's count stands, above the bottom of the work area.
    DrawObservationCount(nullptr, total);
  } else {
    if (const Exit grouping = ChooseAndGroupSample("SAA"); grouping != Exit::Done) return grouping;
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

  UseWindow(WindowSlot::AnalysisMenu);
  ClearWindow(WindowSlot::AnalysisMenu);
  OpenArea(WindowSlot::ChartArea, {0, WorkAreaTop(), ChartBesideResultsRight(), WorkAreaBottom()}, WorldSlot::Panel,
           {0, 0, 240, 120});
  SetDrawColor(15);
  FrameWindow();
  DrawPieChart(115, 60, 45, 45, 0.65, 1.25, chartItems, int16_t(itemCount), 1, 1);

  ShowSummaryOfCurrentData();
  return Exit::Done;
}

}  // namespace zetstat
