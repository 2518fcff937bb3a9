#include "zetstat/charts/pie_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "zetstat/charts/chart_text.h"
#include "zetstat/data/readings.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A sector narrower than this many pixels where its fill would start is left
// unfilled: its seed could fall on or beyond its own edges.
constexpr double kThinnestFill = 3.0;
constexpr int kLabelGap = 1;
constexpr int kLabelMoves = 3;

struct Box {
  int x1, y1, x2, y2;
  bool overlaps(const Box& o) const {
    return x1 <= o.x2 + kLabelGap && o.x1 <= x2 + kLabelGap && y1 <= o.y2 + kLabelGap && o.y1 <= y2 + kLabelGap;
  }
};

// The labels written so far by the pie being drawn, the band of rows its
// labels keep to (from two lines above the topmost sector's label to the
// bottommost sector's label),
// and the pie's ellipse in pixels, which labels keep out of.
Box placed[kMaxChartItems + 1];
int placedCount = 0;
int bandTop = 0, bandBottom = 0;
double pieX = 0, pieY = 0, pieRx = 1, pieRy = 1;

// Clear of the pie's outline by a pixel's gap at least.
bool clearOfPie(const Box& b) {
  const double nx = std::clamp(pieX, double(b.x1), double(b.x2)) - pieX;
  const double ny = std::clamp(pieY, double(b.y1), double(b.y2)) - pieY;
  const double rx = pieRx + 1 + kLabelGap, ry = pieRy + 1 + kLabelGap;
  return (nx * nx) / (rx * rx) + (ny * ny) / (ry * ry) > 1;
}

bool freeAt(const Box& b, bool moved) {
  if (moved && (b.y1 < bandTop || b.y2 > bandBottom)) return false;
  if (!clearOfPie(b)) return false;
  for (int i = 0; i < placedCount; ++i)
    if (b.overlaps(placed[i])) return false;
  return true;
}

// Where a label goes: where its sector puts it, unless it would lie over an
// earlier label or over the pie; then the nearest free place up to three
// lines up or down, away from the centre's row first, clear of the pie. A
// label with no such place is left out (false): in a crowded pie it would
// hide another label or the sectors.
bool placeLabel(Box& b, bool below) {
  const int height = b.y2 - b.y1 + 1;
  const int away = below ? 1 : -1;
  for (int step = 0; step <= kLabelMoves; ++step) {
    for (int direction : {away, -away}) {
      Box t = b;
      t.y1 += direction * step * (height + kLabelGap);
      t.y2 = t.y1 + height - 1;
      if (freeAt(t, step > 0)) {
        b = t;
        return true;
      }
    }
  }
  return false;
}

std::string labelText(const Text<20>& label, Real frequency, uint8_t labelMode) {
  std::string number = FormatReal(frequency, 1, 0);
  std::string text = labelMode == 1 ? label.str() : labelMode == 2 ? label.str() + number : number;
  return text.substr(0, 20);
}

}  // namespace

void DrawPieSector(Real cx, Real cy, PiePoint& S, Real fillFactor, Real labelFactor, Real angle, Real frequency,
                   const Text<20>& label, uint8_t labelMode, uint8_t labelShift, int index) {
  const Real r = std::hypot(S.x - cx, S.y - cy);
  if (!(r > 0)) return;
  fillFactor = std::abs(fillFactor);
  labelFactor = std::abs(labelFactor);
  const bool clipped = !Screen.pixelMode;
  const bool savedPixel = Screen.pixelMode;
  Screen.pixelMode = true;
  const Real q = Screen.aspectFactor;

  Real theta = std::abs(angle) * std::numbers::pi / 180;
  if (theta > kTwoPi - 1e-9) theta = kTwoPi;
  const int m = std::max(2, int(std::trunc(std::min(theta * r, 1e6))));
  const Real theta0 = std::atan2(S.y - cy, S.x - cx);
  const Real dTheta = theta / (m - 1);

  // A pulled-out sector is drawn shifted outwards along its bisector.
  Real dcx = cx, dcy = cy;
  if (frequency < 0) {
    const Real mid = theta0 + theta / 2;
    dcx = cx + 0.3 * r * std::cos(mid);
    dcy = cy + std::trunc(0.3 * q * r * std::sin(mid) + 0.5);
  }

  // The outline: centre, the arc as a polyline, centre.
  const int16_t centreX = WorldX(dcx), centreY = WorldY(dcy);
  const WindowRect& w = Screen.window[Screen.currentWindowSlot];
  auto line = [&](int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (clipped) DrawScreenLine(x1, y1, x2, y2, 0);
    else DrawWorldLine(x1, y1, x2, y2, 0);
  };
  if (!clipped || (centreX >= w.col1 * 8 && centreX <= w.col2 * 8 + 7 && centreY >= w.row1 && centreY <= w.row2))
    DrawWorldPoint(centreX, centreY);
  const Real c0 = std::cos(theta0), s0 = std::sin(theta0);
  const Real cd = std::cos(dTheta), sd = std::sin(dTheta);
  Real c = 1, s = 0;  // cos and sin of k dTheta
  int16_t lastX = centreX, lastY = centreY;
  for (int k = 0; k < m; ++k) {
    const Real ca = c0 * c - s0 * s, sa = s0 * c + c0 * s;  // cos and sin of theta0 + k dTheta
    const int16_t px = WorldX(dcx + r * ca), py = WorldY(dcy + q * r * sa);
    line(lastX, lastY, px, py);
    lastX = px;
    lastY = py;
    const Real nc = c * cd - s * sd;
    s = c * sd + s * cd;
    c = nc;
  }
  line(lastX, lastY, centreX, centreY);

  if (labelMode > 0 && theta < kTwoPi) {
    platform::graph::Graphics& g = Gfx();
    const Real mid = theta0 + theta / 2;
    const int16_t fx = WorldX(dcx + fillFactor * r * std::cos(mid));
    const int16_t fy = WorldY(dcy + fillFactor * q * r * std::sin(mid));
    int16_t lx = WorldX(dcx + labelFactor * r * std::cos(mid));
    const int16_t ly = WorldY(dcy + labelFactor * q * r * std::sin(mid));

    int k = index;
    if (k > 10) k = (k % 10) + 1;
    g.setFillStyle(k + 1, k + 4);
    const Real across = theta * fillFactor * r * std::min(std::abs(Screen.ax), std::abs(q * Screen.ay));
    if (across >= kThinnestFill) g.floodFill(fx, fy, g.getMaxColor());

    const std::string text = labelText(label, frequency, labelMode);
    const int textWidth = int(text.size()) * kCharPixels;
    const int left = w.col1 * 8 + 2, right = w.col2 * 8 + 7 - 2;
    if (lx > centreX) {
      lx = int16_t(std::min<int>(lx + 6 * labelShift, right - textWidth));
    } else {
      lx = int16_t(std::max<int>(lx - textWidth * labelShift, left));
    }
    Box box{lx, ly, lx + textWidth - 1, ly + kCharPixels - 1};
    if (placeLabel(box, ly >= centreY)) {
      if (placedCount < kMaxChartItems) placed[placedCount++] = box;
      DrawWorldText(box.x1, box.y1, text, kFontDefault, kHorizontal, 1, 1);
    }
  }
  Screen.pixelMode = savedPixel;

  S.x = cx + r * std::cos(theta0 + theta);
  S.y = cy + r * std::sin(theta0 + theta);
}

void DrawPieChart(Real cx, Real cy, Real radius, Real startAngle, Real fillFactor, Real labelFactor,
                  const ChartItem* items, int16_t n, uint8_t labelMode, uint8_t labelShift) {
  const Real a = startAngle * std::numbers::pi / 180;
  PiePoint S{cx + radius * std::cos(a), cy - radius * std::sin(a)};
  const Real savedAspect = Screen.aspectFactor;
  Screen.aspectFactor = savedAspect * Screen.ax / Screen.ay;
  Real total = 0;
  for (int i = 1; i <= n; ++i) total += std::abs(items[i].frequency);

  // Labels keep to the rows between those of the topmost and the bottommost
  // sector's label, so that moving one clear of another never takes it far.
  placedCount = 0;
  const Real reach = std::abs(labelFactor) * std::abs(Screen.aspectFactor) * radius;
  const int16_t yA = WorldY(cy - reach), yB = WorldY(cy + reach);
  // Above the pie there is room for two more lines; below it the caller
  // writes its own line.
  bandTop = std::max<int>(std::min(yA, yB) - 2 * (kCharPixels + kLabelGap), Screen.window[Screen.currentWindowSlot].row1 + 2);
  bandBottom = std::max(yA, yB) + kCharPixels - 1;
  pieX = WorldX(cx);
  pieY = WorldY(cy);
  pieRx = std::max(1.0, std::abs(radius * Screen.ax));
  pieRy = std::max(1.0, std::abs(Screen.aspectFactor * radius * Screen.ay));

  if (total > 0) {
    for (int i = 1; i <= n; ++i) {
      const Real angle = std::abs(items[i].frequency / total * 360);
      DrawPieSector(cx, cy, S, fillFactor, labelFactor, angle, items[i].frequency, items[i].label, labelMode,
                    labelShift, i);
    }
  }
  Screen.aspectFactor = savedAspect;
}

}  // namespace zetstat
