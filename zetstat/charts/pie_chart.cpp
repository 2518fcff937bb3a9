#include "zetstat/charts/pie_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "zetstat/charts/chart_text.h"
#include "zetstat/charts/pie_labels.h"
#include "zetstat/data/readings.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// A sector narrower than this many pixels where its fill would start is left
// unfilled: its seed could fall on or beyond its own edges.
constexpr double kThinnestFill = 3.0;
// Pixels kept between a text and the pie, another text or the frame.
constexpr int kTextGap = 1;
// The sizes the pie is drawn at, largest first, when its texts do not fit
// beside it at full size, nor as a legend.
constexpr double kPieScales[] = {1.0, 0.85, 0.7, 0.55, 0.4};

std::string labelText(const Text<20>& label, Real frequency, uint8_t labelMode) {
  std::string number = FormatReal(frequency, 1, 0);
  std::string text = labelMode == 1 ? label.str() : labelMode == 2 ? label.str() + number : number;
  return text.substr(0, 20);
}

int textWidth(const std::string& text) { return int(text.size()) * kCharPixels; }

// The pie's ellipse in pixels, for a radius in world units.
PieShape shapeOf(Real cx, Real cy, Real radius) {
  return {double(WorldX(cx)), double(WorldY(cy)), std::max(1.0, std::abs(radius * Screen.ax)),
          std::max(1.0, std::abs(Screen.aspectFactor * radius * Screen.ay))};
}

// Where each sector's text would stand: on its bisector at labelFactor times
// the radius, the rim where the bisector leaves the pie.
std::vector<SectorText> sectorTexts(Real cx, Real cy, Real radius, Real startAngle, Real labelFactor,
                                    const std::vector<Real>& angles, const std::vector<std::string>& texts) {
  std::vector<SectorText> placed;
  Real theta0 = -startAngle * std::numbers::pi / 180;
  const Real q = Screen.aspectFactor;
  for (size_t i = 0; i < angles.size(); ++i) {
    const Real theta = std::min<Real>(angles[i] * std::numbers::pi / 180, kTwoPi);
    const Real mid = theta0 + theta / 2;
    SectorText t;
    t.width = textWidth(texts[i]);
    t.anchorX = WorldX(cx + labelFactor * radius * std::cos(mid));
    t.anchorY = WorldY(cy + labelFactor * q * radius * std::sin(mid));
    t.rimX = WorldX(cx + radius * std::cos(mid));
    t.rimY = WorldY(cy + q * radius * std::sin(mid));
    placed.push_back(t);
    theta0 += theta;
  }
  return placed;
}

void drawText(const PixelBox& box, const std::string& text) {
  DrawWorldText(box.x1, box.y1, text, kFontDefault, kHorizontal, 1, 1);
}

void drawSpot(const TextSpot& spot, const std::string& text) {
  if (spot.leader)
    DrawScreenLine(int16_t(spot.fromX), int16_t(spot.fromY), int16_t(spot.toX), int16_t(spot.toY), 0);
  drawText(spot.box, text);
}

// How the texts of a pie stand: beside their sectors, or as small numbers
// beside the sectors and a legend of the numbered texts.
struct PieLayout {
  double scale = 1;
  bool legend = false;
  std::vector<TextSpot> spots;   // the texts, or the numbers
  std::vector<PixelBox> entries;  // the legend's entries
};

std::string numberOf(size_t i) { return std::to_string(i + 1); }

PieLayout layOut(Real cx, Real cy, Real radius, Real startAngle, Real labelFactor, const std::vector<Real>& angles,
                 const std::vector<std::string>& texts, const PixelBox& room) {
  std::vector<std::string> numbers;
  for (size_t i = 0; i < texts.size(); ++i) numbers.push_back(numberOf(i));
  const int numberWidth = textWidth(numberOf(texts.size() - 1));
  std::vector<int> entryWidths;
  for (const std::string& t : texts) entryWidths.push_back(numberWidth + kCharPixels + textWidth(t));
  PieLayout layout;
  for (const double scale : kPieScales) {
    layout.scale = scale;
    const Real r = radius * scale;
    const PieShape pie = shapeOf(cx, cy, r);
    layout.legend = false;
    layout.entries.clear();
    if (PlaceBesideSectors(pie, room, sectorTexts(cx, cy, r, startAngle, labelFactor, angles, texts), kTextGap,
                           layout.spots))
      return layout;
    // The legend, its lines one pixel apart, or touching where that is
    // what it takes.
    layout.legend = true;
    for (const int gap : {kTextGap, 0}) {
      // The numbers hug the rim, to leave the legend the most room.
      const std::vector<SectorText> sectorNumbers = sectorTexts(cx, cy, r, startAngle, 1.0, angles, numbers);
      const bool numbered = PlaceBesideSectors(pie, room, sectorNumbers, gap, layout.spots) ||
                            PlaceAroundRim(pie, room, sectorNumbers, gap, layout.spots);
      if (!numbered) layout.spots.clear();
      std::vector<PixelBox> taken;
      for (const TextSpot& s : layout.spots) {
        taken.push_back(s.box);
        if (s.leader)
          taken.push_back({std::min(s.fromX, s.toX), std::min(s.fromY, s.toY), std::max(s.fromX, s.toX),
                           std::max(s.fromY, s.toY)});
      }
      const int placed = PlaceLegend(pie, room, entryWidths, taken, gap, layout.entries);
      if (numbered && placed == int(texts.size())) return layout;
    }
  }
  // Not even the smallest pie leaves room for all: as many as it does.
  return layout;
}

}  // namespace

namespace {

// One sector; its label is written at its own place when `writeLabel`.
void drawSector(Real cx, Real cy, PiePoint& S, Real fillFactor, Real labelFactor, Real angle, Real frequency,
                const Text<20>& label, uint8_t labelMode, uint8_t labelShift, int index, bool writeLabel) {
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

    if (writeLabel) {
      const std::string text = labelText(label, frequency, labelMode);
      const int width = textWidth(text);
      const int left = w.col1 * 8 + 2, right = w.col2 * 8 + 7 - 2;
      if (lx > centreX) lx = int16_t(std::min<int>(lx + 6 * labelShift, right - width));
      else lx = int16_t(std::max<int>(lx - width * labelShift, left));
      DrawWorldText(lx, ly, text, kFontDefault, kHorizontal, 1, 1);
    }
  }
  Screen.pixelMode = savedPixel;

  S.x = cx + r * std::cos(theta0 + theta);
  S.y = cy + r * std::sin(theta0 + theta);
}

}  // namespace

void DrawPieSector(Real cx, Real cy, PiePoint& S, Real fillFactor, Real labelFactor, Real angle, Real frequency,
                   const Text<20>& label, uint8_t labelMode, uint8_t labelShift, int index) {
  drawSector(cx, cy, S, fillFactor, labelFactor, angle, frequency, label, labelMode, labelShift, index, true);
}

void DrawPieChart(Real cx, Real cy, Real radius, Real startAngle, Real fillFactor, Real labelFactor,
                  const ChartItem* items, int16_t n, uint8_t labelMode, uint8_t labelShift, int lowestTextRow) {
  const Real savedAspect = Screen.aspectFactor;
  Screen.aspectFactor = savedAspect * Screen.ax / Screen.ay;
  Real total = 0;
  for (int i = 1; i <= n; ++i) total += std::abs(items[i].frequency);
  if (!(total > 0)) {
    Screen.aspectFactor = savedAspect;
    return;
  }
  std::vector<Real> angles;
  std::vector<std::string> texts;
  for (int i = 1; i <= n; ++i) {
    angles.push_back(std::abs(items[i].frequency / total * 360));
    texts.push_back(labelText(items[i].label, items[i].frequency, labelMode));
  }
  // A pie of one sector is a whole circle and has no text.
  const bool written = labelMode > 0 && n >= 2;
  const WindowRect& w = Screen.window[Screen.currentWindowSlot];
  PixelBox room{w.col1 * 8 + 2, w.row1 + 2, w.col2 * 8 + 7 - 2, w.row2 - 2};
  if (lowestTextRow >= 0) room.y2 = std::min(room.y2, lowestTextRow);
  PieLayout layout;
  if (written) layout = layOut(cx, cy, radius, startAngle, std::abs(labelFactor), angles, texts, room);

  const Real r = radius * layout.scale;
  const Real a = startAngle * std::numbers::pi / 180;
  PiePoint S{cx + r * std::cos(a), cy - r * std::sin(a)};
  for (int i = 1; i <= n; ++i)
    drawSector(cx, cy, S, fillFactor, labelFactor, angles[size_t(i - 1)], items[i].frequency, items[i].label,
               labelMode, labelShift, i, false);

  if (written) {
    const bool savedPixel = Screen.pixelMode;
    Screen.pixelMode = true;
    for (size_t i = 0; i < layout.spots.size(); ++i) drawSpot(layout.spots[i], layout.legend ? numberOf(i) : texts[i]);
    const int numberChars = int(numberOf(texts.size() - 1).size());
    for (size_t i = 0; i < layout.entries.size(); ++i) {
      std::string number = numberOf(i);
      number.insert(0, size_t(numberChars) - number.size(), ' ');
      const PixelBox& e = layout.entries[i];
      drawText({e.x1 + textWidth(number) - textWidth(numberOf(i)), e.y1, e.x2, e.y2}, numberOf(i));
      drawText({e.x1 + textWidth(number) + kCharPixels, e.y1, e.x2, e.y2}, texts[i]);
    }
    Screen.pixelMode = savedPixel;
  }
  Screen.aspectFactor = savedAspect;
}

}  // namespace zetstat
