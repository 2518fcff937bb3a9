#include "zetstat/analysis/frequency_bar_chart.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/analysis/chart_items.h"
#include "zetstat/analysis/sample_choice.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/charts/bar_chart.h"
#include "zetstat/charts/chart_text.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/dialogs/messages.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

// Characters of a class bound hanging under the bars at the most: huge
// bounds are written in exponent form rather than push the chart up.
constexpr int kBoundLabelRoom = 9;


int LH() { return Screen.lineHeight; }


// The window and world the class names hang in.
void openNameArea(int barCount) {
  SetWindow(WindowSlot::ChartArea, Screen.barSlotWidth / 3, StripsBottom(), ChartRight(), 22 * LH() - 4);
  SetWorld(WorldSlot::Chart, 0, 10, barCount, 0);
  UseWorld(WorldSlot::Chart);
  UseWindow(WindowSlot::ChartArea);
  SetDrawColor(15);
}

// How far the chart's bottom must rise so that class names of `longest`
// characters end above the work area's bottom frame.
int liftFor(int longest, int barCount) {
  openNameArea(barCount);
  const int lowest = HangingLabelBottom(1, longest);
  return std::max(0, lowest - (WorkAreaBottom() - 2));
}

// Labels written on the frequency axis, so that none is written over another.
struct Rows {
  int top[kMaxClasses + 3];
  int count = 0;
  bool clear(int row) const {
    for (int i = 0; i < count; ++i)
      if (std::abs(top[i] - row) < kCharPixels + 1) return false;
    return true;
  }
};

// The pixel row of a bar's top (and of its reference line) for height h, in
// the bars' window and world.
int barTopRow(double h, double M) {
  UseWindow(WindowSlot::ChartBars);
  UseWorld(WorldSlot::Chart);
  return WorldY(M + M / 6 - h);
}

// The row a frequency label starts on: level with its reference line.
int frequencyRow(double h, double M) { return barTopRow(h, M) - kCharPixels / 2 + 1; }

void writeFrequency(Rows& rows, double h, double M) {
  const int row = frequencyRow(h, M);
  if (!rows.clear(row)) return;
  rows.top[rows.count++] = row;
  UseWindow(WindowSlot::ChartArea);
  const bool saved = Screen.pixelMode;
  Screen.pixelMode = true;
  DrawWorldText(WorldX(0.1), row, FormatReal(h, 2, 0), kFontDefault, kHorizontal, 1, 1);
  Screen.pixelMode = saved;
}

// The left column of a vertical name centred under bar `bar` of the chart.
int underBar(int bar, int barCount) {
  int x1 = 0, x2 = 0;
  BarColumns(WindowRectOf(WindowSlot::ChartBars), barCount, bar, x1, x2);
  return (x1 + x2 + 1) / 2 - kCharPixels / 2;
}

}  // namespace

void DrawReferenceLines(const BarPoint* points, int barCount, double M) {
  SetDrawColor(15);
  const double bottom = M + M / 6;
  for (int j = 2; j <= barCount - 1; ++j) {
    const double h = points[j].height;
    if (bottom - h > 0) DrawWorldLine(0, bottom - h, barCount, bottom - h, 2);
  }
  Gfx().setLineStyle(0, 0, 1);
}

void DrawFrequencyLabels(const BarPoint* points, int barCount, double M, int lift) {
  SetWindow(WindowSlot::ChartArea, 0, StripsBottom(), ChartRight(), 21 * LH() - lift);
  UseWorld(WorldSlot::Chart);
  UseWindow(WindowSlot::ChartArea);
  SetDrawColor(15);
  double h[kMaxClasses + 3];
  for (int j = 2; j <= barCount; ++j) h[j] = points[j].height;
  std::sort(h + 2, h + barCount);  // the classes' heights, ascending
  // The largest first; then the start of every group of frequencies that lie
  // within (M + 1)/25 of it, the top group excepted.
  // Each is written level with its reference line.
  Rows rows;
  writeFrequency(rows, h[barCount - 1], M);
  int last = 2;
  for (int j = 3; j <= barCount - 1; ++j) {
    if (h[j] > 0 && std::abs(h[j] - h[last]) > (M + 1) / 25) {
      writeFrequency(rows, h[last], M);
      last = j;
    }
  }
  SetWindow(WindowSlot::ChartArea, 0, WorkAreaTop(), ChartRight(), WorkAreaBottom());
}

void DrawValueLabels(int k, int barCount, double M, int lift) {
  // Each name centred under its own bar, bar i + 1.
  openNameArea(barCount);
  for (int i = 1; i <= k; ++i) DrawHangingLabelAtColumn(underBar(i + 1, barCount), 1, Data.classLabel[i].str(), lift);
  SetWindow(WindowSlot::ChartArea, 0, WorkAreaTop(), ChartRight(), WorkAreaBottom());
  SetWorld(WorldSlot::Chart, 0, 0, barCount, M + M / 6);
}

void DrawBoundLabels(int k, int barCount, double M, int lift) {
  // Each bound centred under the edge between the bars it separates: the
  // lower bound of class i under the left edge of bar i + 1, the last upper
  // bound under the right edge of the last class's bar.
  openNameArea(barCount);
  auto underLeftEdge = [&](int bar) {
    int x1 = 0, x2 = 0;
    BarColumns(WindowRectOf(WindowSlot::ChartBars), barCount, bar, x1, x2);
    return x1 - kCharPixels / 2 + 1;
  };
  for (int i = 1; i <= k; ++i)
    DrawHangingLabelAtColumn(underLeftEdge(i + 1), 1, BoundText(Data.groupLower[i], k, kBoundLabelRoom), lift);
  DrawHangingLabelAtColumn(underLeftEdge(k + 2), 1, BoundText(Data.groupUpper[k], k, kBoundLabelRoom), lift);
  SetWindow(WindowSlot::ChartArea, 0, 6 * LH(), ChartRight(), 24 * LH());
  SetWorld(WorldSlot::Chart, 0, 0, barCount, M + M / 6);
}

Exit ShowFrequencyBarChart() {
  HelpContext = 11;
  Analysis.summaryDisplayMode = kShowSummary;
  BarPoint points[kMaxClasses + 3];
  int k = 0;
  bool numeric = false;
  if (Data.currentKind == DataKind::Distribution) {
    ComputeDistributionMode();
    k = Data.classCount;
    for (int i = 1; i <= k; ++i) points[i + 1].height = FrequencyOf(Data.classFreq[i].view());
  } else {
    if (const Exit grouping = ChooseAndGroupSample("SAI"); grouping != Exit::Done) return grouping;
    if (Data.classCount == 0) {
      ShowMessage("ZETI014");
      if (TwoSamples()) ClearWindow(WindowSlot::SampleChooser);
      return Exit::Done;
    }
    const bool first = Data.currentSample == "1";
    k = first ? Data.groupCount1 : Data.groupCount2;
    numeric = (first ? Data.kind1 : Data.kind2) == DataKind::Numeric;
    for (int i = 1; i <= k; ++i)
      points[i + 1].height = numeric ? Data.groupFreq[i] : FrequencyOf(Data.classFreq[i].view());
    Analysis.maxClassFrequency = first ? Analysis.groupMaxFreq1 : Analysis.groupMaxFreq2;
  }
  const int barCount = k + 2;
  points[1].height = points[barCount].height = 0;
  const double M = Analysis.maxClassFrequency;

  // Room under the class axis for the longest class name.
  size_t longest = 0;
  if (numeric) {
    for (int i = 1; i <= k; ++i) longest = std::max(longest, BoundText(Data.groupLower[i], k, kBoundLabelRoom).size());
    longest = std::max(longest, BoundText(Data.groupUpper[k], k, kBoundLabelRoom).size());
  } else {
    for (int i = 1; i <= k; ++i) longest = std::max(longest, Data.classLabel[i].size());
  }
  const int lift = liftFor(int(longest), barCount);

  // The frame and the axes.
  UseWindow(WindowSlot::WorkArea);
  ClearWindow(WindowSlot::WorkArea);
  OpenArea(WindowSlot::ChartArea, {0, WorkAreaTop(), ChartRight(), WorkAreaBottom()}, WorldSlot::Panel, {0, 0, 57, 3});
  ClearWindow(WindowSlot::ChartArea);
  UseWindow(WindowSlot::WorkArea);
  FrameWindow();
  UseWindow(WindowSlot::ChartArea);
  const double raised = lift / Screen.ay;  // the lift in world units of the frame
  const double axisY = 2.45 - raised;
  SetDrawColor(15);
  DrawWorldLine(7.5, 0.15, 7.5, axisY, 0);
  DrawWorldLine(7.5, axisY, 50.5, axisY, 0);
  DrawMarkRight(50.5, axisY);
  DrawMarkUp(7.5, 0.15);
  if (Data.currentKind == DataKind::Distribution) DrawResultText(50, 2.6 - raised, FetchString("ZETS074"));
  else DrawResultText(51, 2.55 - raised, Data.currentSample == "1" ? "X" : "Y");
  // The name of the frequency axis, beside the arrow's tip when the largest
  // frequency is written where it would stand: level with the line of the
  // tallest bar, a seventh of the way down the bars' window.
  const WindowRect bars{Screen.barSlotWidth / 3 + 2, StripsBottom(), ChartRight() - 5, PlotBottom() - 4 - lift};
  const int topFrequencyRow = bars.row1 + (bars.row2 - bars.row1) / 7 - kCharPixels / 2 + 1;
  if (std::abs(WorldY(0.1) - topFrequencyRow) > kCharPixels) {
    DrawResultText(2, 0.1, "f");
  } else {
    const bool saved = Screen.pixelMode;
    Screen.pixelMode = true;
    const int top = std::max(WorldY(0.15) - kCharPixels, WindowRectOf(WindowSlot::ChartArea).row1 + 2);
    DrawWorldText(WorldX(7.5) + 6, top, "f", kFontDefault, kHorizontal, 1, 1);
    Screen.pixelMode = saved;
  }

  // The bars, over their reference lines.
  OpenArea(WindowSlot::ChartBars, bars, WorldSlot::Chart, {0, 0, Real(barCount), M + M / 6});
  DrawReferenceLines(points, barCount, M);
  DrawBarChart(points, int16_t(barCount));
  DrawFrequencyLabels(points, barCount, M, lift);

  if (numeric) DrawBoundLabels(k, barCount, M, lift);
  else DrawValueLabels(k, barCount, M, lift);
  ShowSummaryOfCurrentData();
  return Exit::Done;
}

}  // namespace zetstat
