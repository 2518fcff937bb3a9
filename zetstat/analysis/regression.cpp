#include "zetstat/analysis/regression.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/catalogue_label.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/charts/chart_text.h"
#include "zetstat/data/data_set.h"
#include "zetstat/data/readings.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {

namespace {


int LH() { return Screen.lineHeight; }

struct Pairs {
  int n = 0;
  double X[kMaxValues + 1], Y[kMaxValues + 1];
};

void readPairs(Pairs& p) {
  p.n = Data.count1;
  for (int i = 1; i <= p.n; ++i) {
    p.X[i] = ValueOf(Data.numeric1[i].view());
    p.Y[i] = ValueOf(Data.numeric2[i].view());
  }
}

bool allEqual(const double* v, int n) {
  for (int i = 2; i <= n; ++i)
    if (v[i] != v[1]) return false;
  return true;
}

// Least squares of Y on X; false when every X is the same.
bool leastSquares(const Pairs& p, double& a, double& b) {
  if (allEqual(p.X, p.n)) return false;
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (int i = 1; i <= p.n; ++i) {
    sx += p.X[i];
    sy += p.Y[i];
    sxy += p.X[i] * p.Y[i];
    sxx += p.X[i] * p.X[i];
  }
  const double d = p.n * sxx - sx * sx;
  a = (sxx * sy - sx * sxy) / d;
  b = (p.n * sxy - sx * sy) / d;
  return true;
}

double correlation(const Pairs& p, double meanX, double sdX, double meanY, double sdY) {
  if (sdX * sdY == 0) return 0;
  double c = 0;
  for (int i = 1; i <= p.n; ++i) c += (p.X[i] - meanX) * (p.Y[i] - meanY);
  return c / (p.n * sdX * sdY);
}

// One axis of the plot. Data that is never negative runs from 0 to a fifth
// beyond the maximum, plus 1; negative values widen the axis below 0 by the
// same margin, so that every point stays in sight.
struct Axis {
  double minimum = 0, maximum = 0;
  double low = 0, high = 0;
  bool negative = false;
  double threshold = 0;  // labels closer than this to the last one are left out

  void span(const double* v, int n) {
    minimum = *std::min_element(v + 1, v + n + 1);
    maximum = *std::max_element(v + 1, v + n + 1);
    negative = minimum < 0;
    const double top = std::max(maximum, 0.0), bottom = std::min(minimum, 0.0), spread = top - bottom;
    high = top + spread / 5 + 1;
    low = negative ? bottom - spread / 5 - 1 : 0;
    threshold = (spread + 1) / 20;
  }
  // Where the first label is measured from: for data from 0 up, minus the
  // maximum, so that a first value near 0 of a tiny axis gets no label.
  double sentinel(double first) const { return negative ? first - 2 * threshold - 1 : -maximum; }
};

// The pixel row at which the label of `value` stands on the Y axis, in the
// window and world the labels are written in.
int labelRow(const Axis& ay, double value, int lift) {
  const int row1 = WorkAreaTop(), row2 = PlotBottom() - lift;
  return int((ay.high - value) * (row2 - row1) / (ay.high - ay.low) + row1);
}

// The top row of the plot, inside the work area's frame.
int plotTop() { return std::max(StripsBottom() + LH() / 2, WorkAreaTop() + 1); }

// Characters of a value label hanging under the X axis at the most, so that
// huge values keep the chart from shrinking to make room for them.
constexpr int kAxisLabelRoom = 9;

void drawScatter(const Pairs& p, const Axis& ax, const Axis& ay, double a, double b, bool haveLine) {
  const int plotLeft = Screen.barSlotWidth / 3 + 2, plotRight = ChartRight() - Screen.barSlotWidth / 2;
  const int decimals = std::max({ax.maximum, -ax.minimum, ay.maximum, -ay.minimum}) > 99 ? 0 : 1;

  // Room under the X axis for the longest value label.
  SetWindow(WindowSlot::ChartArea, plotLeft, StripsBottom() + LH() / 2, plotRight, WorkAreaBottom());
  SetWorld(WorldSlot::Chart, ax.low, 10, ax.high, 0);
  UseWorld(WorldSlot::Chart);
  UseWindow(WindowSlot::ChartArea);
  size_t longest = 0;
  for (int i = 1; i <= p.n; ++i) longest = std::max(longest, FormatRealWithin(p.X[i], decimals, kAxisLabelRoom).size());
  const int lift = std::max(0, HangingLabelBottom(1.5, int(longest)) - (WorkAreaBottom() - 2));

  // The axes.
  OpenArea(WindowSlot::ChartArea, {0, WorkAreaTop(), ChartBesideResultsRight(), WorkAreaBottom()}, WorldSlot::Panel,
           {0, 0, 57, 3});
  ClearWindow(WindowSlot::ChartArea);
  const double raised = lift / Screen.ay;
  SetDrawColor(15);
  DrawWorldLine(8.2, 0.3, 8.2, 2.5 - raised, 0);
  DrawWorldLine(8.2, 2.5 - raised, 53, 2.5 - raised, 0);
  DrawMarkRight(53, 2.5 - raised);
  DrawMarkUp(8.2, 0.3);
  DrawResultText(53, 2.8 - raised, "X");
  // The name of the Y axis, beside the arrow's tip when the label of the
  // largest Y would stand where it stands.
  const int topLabelRow = labelRow(ay, ay.maximum, lift);
  if (topLabelRow - WorldY(0.25) > kCharPixels) {
    DrawResultText(1.5, 0.25, "Y");
  } else {
    const bool saved = Screen.pixelMode;
    Screen.pixelMode = true;
    const int top = std::max(WorldY(0.3) - kCharPixels, WindowRectOf(WindowSlot::ChartArea).row1 + 2);
    DrawWorldText(WorldX(8.2) + 6, top, "Y", kFontDefault, kHorizontal, 1, 1);
    Screen.pixelMode = saved;
  }
  FrameWindow();

  // The points with their drop lines.
  OpenArea(WindowSlot::RegressionPlot, {plotLeft, plotTop(), plotRight, PlotBottom() - lift}, WorldSlot::Chart,
           {ax.low, ay.high, ax.high, ay.low});
  for (int i = 1; i <= p.n; ++i) {
    DrawMarkStar(p.X[i], p.Y[i], 1, 14);
    SetDrawColor(15);
    DrawWorldLine(p.X[i], ay.low, p.X[i], p.Y[i], 2);
    DrawWorldLine(ax.low, p.Y[i], p.X[i], p.Y[i], 2);
  }

  // The axis labels, at the values themselves, in ascending order.
  double tX[kMaxValues + 1], tY[kMaxValues + 1];
  std::copy(p.X + 1, p.X + p.n + 1, tX + 1);
  std::copy(p.Y + 1, p.Y + p.n + 1, tY + 1);
  std::sort(tX + 1, tX + p.n + 1);
  std::sort(tY + 1, tY + p.n + 1);
  tX[0] = ax.sentinel(tX[1]);
  tY[0] = ay.sentinel(tY[1]);
  int lastX = 0, lastY = 0;
  int lastXPixel = -1000, lastYPixel = -1000;
  for (int i = 1; i <= p.n; ++i) {
    SetWindow(WindowSlot::ChartArea, plotLeft, StripsBottom() + LH() / 2, plotRight, WorkAreaBottom());
    SetWorld(WorldSlot::Chart, ax.low, 10, ax.high, 0);
    UseWorld(WorldSlot::Chart);
    UseWindow(WindowSlot::ChartArea);
    if (std::abs(tX[i] - tX[lastX]) > ax.threshold && WorldX(tX[i]) - lastXPixel > kCharPixels) {
      DrawHangingLabel(tX[i], 1.5, FormatRealWithin(tX[i], decimals, kAxisLabelRoom), lift);
      lastX = i;
      lastXPixel = WorldX(tX[i]);
    }
    SetWindow(WindowSlot::ChartArea, 0, WorkAreaTop(), plotRight, PlotBottom() - lift);
    SetWorld(WorldSlot::Chart, 0, ay.high, 10, ay.low);
    UseWorld(WorldSlot::Chart);
    UseWindow(WindowSlot::ChartArea);
    if (std::abs(tY[i] - tY[lastY]) > ay.threshold && std::abs(WorldY(tY[i]) - lastYPixel) > kCharPixels) {
      // Left of the Y axis, which stands at the plot's left edge.
      const int room = std::max(1, (plotLeft * 8 - 2 - WorldX(0.1)) / kCharPixels);
      DrawResultText(0.1, tY[i], FormatRealWithin(tY[i], decimals, room));
      lastY = i;
      lastYPixel = WorldY(tY[i]);
    }
  }

  // The line: from the Y axis to 1.23 times the largest X, or, when every X
  // is the same, upright through it.
  SetWorld(WorldSlot::Chart, ax.low, ay.high, ax.high, ay.low);
  UseWorld(WorldSlot::Chart);
  UseWindow(WindowSlot::RegressionPlot);
  SetDrawColor(13);
  if (haveLine) {
    const double x1 = ax.negative ? ax.low : 0, x2 = ax.negative ? ax.high : 1.23 * ax.maximum;
    DrawWorldLine(x1, b * x1 + a, x2, b * x2 + a, 0);
  } else {
    const double y1 = ay.negative ? ay.low : 0, y2 = ay.negative ? ay.high : 1.23 * ay.maximum;
    DrawWorldLine(p.X[1], y1, p.X[1], y2, 0);
  }
  SetDrawColor(15);
}

void writeLabel(double x, double y, const char* id) { DrawResultText(x, y, FetchString(id)); }
// A label and its value, as on the summary screen.
void writeLine(double x, double y, const char* id, double value) {
  const std::string label = FetchString(id);
  DrawResultText(x, y, label);
  DrawResultText(220, y, FormatRealWithin(value, 3, RoomAfterLabel(x, int(label.size()))));
}

}  // namespace

std::string EquationText(double a, double b, int room) {
  // The fixed form first; when it is too long for its place, both numbers
  // are written shorter, each in half of what the words leave.
  auto equation = [&](const std::string& slope, const std::string& intercept) {
    std::string text = "Y = " + slope + " * X  ";
    if (FormatReal(a, 1, 3) == "0.000") return text;
    return text + (a > 0 ? "+ " : "") + intercept;
  };
  std::string text = equation(FormatReal(b, 1, 3), FormatReal(a, 1, 3));
  if (int(text.size()) <= room) return text;
  const int each = std::max(1, (room - int(equation("", "").size())) / 2);
  return equation(FormatRealWithin(b, 3, each), FormatRealWithin(a, 3, each));
}

RegressionResult ComputeRegression() {
  static Pairs p;
  readPairs(p);
  RegressionResult r;
  r.n = p.n;
  const SummaryIndices x = ComputeIndicesOf("1");
  const SummaryIndices y = ComputeIndicesOf("2");
  r.meanX = x.mean;
  r.sdX = x.stdDev;
  r.meanY = y.mean;
  r.sdY = y.stdDev;
  r.vertical = !leastSquares(p, r.a, r.b);
  r.equation = r.vertical ? "X  =  " + FormatReal(p.X[1], 1, 3) : EquationText(r.a, r.b);
  r.r = correlation(p, r.meanX, r.sdX, r.meanY, r.sdY);
  return r;
}

void ShowRegression() {
  Analysis.summaryDisplayMode = kSummaryOnly;
  Data.pairCount = Data.count1;
  static Pairs p;
  readPairs(p);
  if (p.n == 0) return;
  const RegressionResult result = ComputeRegression();
  Axis ax, ay;
  ax.span(p.X, p.n);
  ay.span(p.Y, p.n);
  drawScatter(p, ax, ay, result.a, result.b, !result.vertical);

  UseWorld(WorldSlot::Lines);
  UseWindow(WindowSlot::WorkArea);
  writeLabel(160, 0.4, "ZETS026");
  writeLabel(160, 1.2, "ZETS027");
  writeLine(150, 0.6, "ZETS049", result.meanX);
  writeLine(150, 0.8, "ZETS050", result.sdX);
  writeLine(150, 1.4, "ZETS049", result.meanY);
  writeLine(150, 1.6, "ZETS050", result.sdY);
  writeLabel(160, 2.0, "ZETS058");
  // The equation as ComputeRegression writes it, in the room the screen has.
  const int room = RoomAfterLabel(150, -1);
  DrawResultText(150, 2.2,
                 result.vertical ? "X  =  " + FormatRealWithin(p.X[1], 3, room - 6) : EquationText(result.a, result.b, room));
  writeLine(150, 2.5, "ZETS061", result.r);
}

}  // namespace zetstat
