#include "zetstat/charts/pie_labels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zetstat {

namespace {

// How far a text may stand from where its sector puts it before a leader
// line ties the two together.
constexpr int kMovedRows = kPieTextHeight / 2;
constexpr int kMovedColumns = 8;
constexpr int kLegendStep = 8;

// Half the ellipse's width over the rows y1..y2: 0 when they pass above or
// below it.
double halfWidthOver(const PieShape& pie, int y1, int y2) {
  double dy = 0;
  if (y2 < pie.cy) dy = pie.cy - y2;
  else if (y1 > pie.cy) dy = y1 - pie.cy;
  const double ry = pie.ry + 1;
  if (dy >= ry) return 0;
  return (pie.rx + 1) * std::sqrt(1 - (dy / ry) * (dy / ry));
}

bool lineCrossesBox(double x1, double y1, double x2, double y2, const PixelBox& b) {
  const int steps = int(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1;
  for (int s = 0; s <= steps; ++s) {
    const double x = x1 + (x2 - x1) * s / steps, y = y1 + (y2 - y1) * s / steps;
    if (x >= b.x1 - 1 && x <= b.x2 + 1 && y >= b.y1 - 1 && y <= b.y2 + 1) return true;
  }
  return false;
}

bool lineCrossesPie(const PieShape& pie, double x1, double y1, double x2, double y2) {
  const int steps = int(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1;
  for (int s = 1; s <= steps; ++s)
    if (pie.holds(x1 + (x2 - x1) * s / steps, y1 + (y2 - y1) * s / steps, 0)) return true;
  return false;
}

// The rows of one side's texts, in the order of their wishes, kept apart
// by `pitch` and inside top..bottom: pushed down from the top, then up from
// the bottom. False when they do not fit.
bool stackRows(std::vector<int>& rows, int pitch, int top, int bottom) {
  if (rows.empty()) return true;
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = std::max(rows[i], i == 0 ? top : rows[i - 1] + pitch);
  rows.back() = std::min(rows.back(), bottom - kPieTextHeight + 1);
  for (size_t i = rows.size() - 1; i-- > 0;) rows[i] = std::min(rows[i], rows[i + 1] - pitch);
  return rows.front() >= top;
}

}  // namespace

bool PieShape::holds(double x, double y, double margin) const {
  const double dx = (x - cx) / (rx + margin), dy = (y - cy) / (ry + margin);
  return dx * dx + dy * dy < 1;
}

bool PlaceBesideSectors(const PieShape& pie, const PixelBox& room, const std::vector<SectorText>& texts, int gap,
                        std::vector<TextSpot>& spots) {
  const int n = int(texts.size());
  spots.assign(size_t(n), TextSpot{});
  std::vector<int> wishX(static_cast<size_t>(n)), wishY(static_cast<size_t>(n));
  std::vector<int> sectorX(static_cast<size_t>(n)), sectorY(static_cast<size_t>(n));  // where the sector puts it
  for (int i = 0; i < n; ++i) {
    const SectorText& t = texts[size_t(i)];
    const bool right = t.anchorX >= pie.cx;
    wishX[size_t(i)] = right ? int(std::lround(t.anchorX)) + 6 : int(std::lround(t.anchorX)) - t.width;
    wishY[size_t(i)] = int(std::lround(t.anchorY)) - kPieTextHeight / 2;
    sectorX[size_t(i)] = wishX[size_t(i)];
    sectorY[size_t(i)] = wishY[size_t(i)];
    // A text too wide for the room beside the pie at its row moves away from
    // the pie's middle row, where the pie is narrower, against the frame.
    auto fits = [&](int y) {
      const double half = halfWidthOver(pie, y - gap, y + kPieTextHeight - 1 + gap);
      return right ? room.x2 - (int(std::ceil(pie.cx + half)) + 1 + gap) + 1 >= t.width
                   : int(std::floor(pie.cx - half)) - 1 - gap - room.x1 + 1 >= t.width;
    };
    if (!fits(wishY[size_t(i)])) {
      const int away = t.anchorY < pie.cy ? -1 : 1;
      int y = wishY[size_t(i)];
      while (y >= room.y1 && y + kPieTextHeight - 1 <= room.y2 && !fits(y)) y += away;
      if (y >= room.y1 && y + kPieTextHeight - 1 <= room.y2) {
        wishY[size_t(i)] = y;
        wishX[size_t(i)] = right ? room.x2 - t.width + 1 : room.x1;
      }
    }
  }
  // Each side is a column of texts in the order of their rows.
  for (const bool right : {true, false}) {
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
      if ((texts[size_t(i)].anchorX >= pie.cx) == right) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return wishY[size_t(a)] < wishY[size_t(b)]; });
    std::vector<int> rows;
    for (int i : order) rows.push_back(wishY[size_t(i)]);
    if (!stackRows(rows, kPieTextHeight + gap, room.y1, room.y2)) return false;
    for (size_t j = 0; j < order.size(); ++j) {
      const int i = order[j];
      const int y = rows[j], width = texts[size_t(i)].width;
      const double half = halfWidthOver(pie, y - gap, y + kPieTextHeight - 1 + gap);
      int x;
      if (right) {
        const int nearest = int(std::ceil(pie.cx + half)) + 1 + gap;
        x = std::max(wishX[size_t(i)], nearest);
        x = std::min(x, room.x2 - width + 1);
        if (x < nearest) return false;
      } else {
        const int furthest = int(std::floor(pie.cx - half)) - 1 - gap;  // the text's last column at most
        x = std::min(wishX[size_t(i)], furthest - width + 1);
        x = std::max(x, room.x1);
        if (x + width - 1 > furthest) return false;
      }
      TextSpot& s = spots[size_t(i)];
      s.box = {x, y, x + width - 1, y + kPieTextHeight - 1};
      s.leader = std::abs(y - sectorY[size_t(i)]) > kMovedRows || std::abs(x - sectorX[size_t(i)]) > kMovedColumns;
      if (s.leader) {
        const double dx = texts[size_t(i)].rimX - pie.cx, dy = texts[size_t(i)].rimY - pie.cy;
        const double length = std::max(1.0, std::hypot(dx, dy));
        s.fromX = int(std::lround(texts[size_t(i)].rimX + 2 * dx / length));
        s.fromY = int(std::lround(texts[size_t(i)].rimY + 2 * dy / length));
        // To the text's near end, or to its near edge when it stands above or
        // below the rim point.
        s.toX = right ? x - 2 : x + width + 1;
        s.toY = y + kPieTextHeight / 2 - 1;
        if (s.fromX >= x - 2 && s.fromX <= x + width + 1) {
          s.toX = s.fromX;
          s.toY = s.fromY < y ? y - 2 : y + kPieTextHeight + 1;
        }
      }
    }
  }
  // A leader runs outside the pie and passes no text.
  for (int i = 0; i < n; ++i) {
    const TextSpot& s = spots[size_t(i)];
    if (!s.leader) continue;
    if (lineCrossesPie(pie, s.fromX, s.fromY, s.toX, s.toY)) return false;
    for (int j = 0; j < n; ++j)
      if (lineCrossesBox(s.fromX, s.fromY, s.toX, s.toY, spots[size_t(j)].box)) return false;
  }
  return true;
}

namespace {

// The box of a text of `width` that stands outside the ring point at angle a
// (of the ellipse grown by `out`): its corner, or the middle of its edge,
// nearest the pie at that point.
PixelBox ringBox(const PieShape& pie, double a, int out, int width) {
  const double c = std::cos(a), s = std::sin(a);
  const double px = pie.cx + (pie.rx + out) * c, py = pie.cy + (pie.ry + out) * s;
  const double x = std::abs(c) < 0.3 ? px - width / 2.0 : c > 0 ? px : px - width + 1;
  const double y = std::abs(s) < 0.3 ? py - kPieTextHeight / 2.0 : s > 0 ? py : py - kPieTextHeight + 1;
  const int x1 = int(std::lround(x)), y1 = int(std::lround(y));
  return {x1, y1, x1 + width - 1, y1 + kPieTextHeight - 1};
}

}  // namespace

bool PlaceAroundRim(const PieShape& pie, const PixelBox& room, const std::vector<SectorText>& texts, int gap,
                    std::vector<TextSpot>& spots) {
  const size_t n = texts.size();
  spots.assign(n, TextSpot{});
  if (n == 0) return true;
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  constexpr double kStep = 0.005;  // radians along the ring
  std::vector<double> wish(n);
  for (size_t i = 0; i < n; ++i)
    wish[i] = std::atan2((texts[i].rimY - pie.cy) / pie.ry, (texts[i].rimX - pie.cx) / pie.rx);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t(0));
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wish[a] < wish[b]; });
  // Start after the widest gap between neighbouring sectors, where the ring
  // has room to spare.
  size_t first = 0;
  double widest = -1;
  for (size_t k = 0; k < n; ++k) {
    const double before = k == 0 ? wish[order[0]] + kTwoPi - wish[order[n - 1]] : wish[order[k]] - wish[order[k - 1]];
    if (before > widest) widest = before, first = k;
  }
  std::rotate(order.begin(), order.begin() + long(first), order.end());
  for (int out = 3; out <= 40; out += 3) {
    std::vector<double> at(n);
    bool fits = true;
    for (size_t k = 0; k < n && fits; ++k) {
      const size_t i = order[k];
      double a = wish[i];
      while (a < wish[order[0]]) a += kTwoPi;  // in order round the ring from the first
      if (k > 0) {
        const double previous = at[order[k - 1]];
        a = std::max(a, previous);
        const PixelBox before = ringBox(pie, previous, out, texts[order[k - 1]].width);
        while (ringBox(pie, a, out, texts[i].width).meets(before, gap) && a < previous + kTwoPi) a += kStep;
      }
      at[i] = a;
      const PixelBox b = ringBox(pie, a, out, texts[i].width);
      fits = b.x1 >= room.x1 && b.x2 <= room.x2 && b.y1 >= room.y1 && b.y2 <= room.y2 &&
             (k + 1 < n || !b.meets(ringBox(pie, at[order[0]], out, texts[order[0]].width), gap)) &&
             at[i] < wish[order[0]] + kTwoPi;
      spots[i].box = b;
    }
    if (!fits) continue;
    // A leader from the rim to a number moved along the ring where it runs
    // clear of the pie and of every number; elsewhere the numbers' order
    // round the ring, the sectors' own, ties them to their sectors.
    for (size_t i = 0; i < n; ++i) {
      TextSpot& s = spots[i];
      s.leader = out > 3 || std::abs(at[i] - wish[i]) > 0.05;
      if (!s.leader) continue;
      s.fromX = int(std::lround(pie.cx + (pie.rx + 2) * std::cos(wish[i])));
      s.fromY = int(std::lround(pie.cy + (pie.ry + 2) * std::sin(wish[i])));
      s.toX = std::clamp(s.fromX, s.box.x1 - 2, s.box.x2 + 2);
      s.toY = std::clamp(s.fromY, s.box.y1 - 2, s.box.y2 + 2);
      bool clear = !lineCrossesPie(pie, s.fromX, s.fromY, s.toX, s.toY);
      for (size_t j = 0; j < n && clear; ++j) clear = !lineCrossesBox(s.fromX, s.fromY, s.toX, s.toY, spots[j].box);
      s.leader = clear;
    }
    return true;
  }
  return false;
}

int PlaceLegend(const PieShape& pie, const PixelBox& room, const std::vector<int>& widths,
                const std::vector<PixelBox>& taken, int gap, std::vector<PixelBox>& entries) {
  entries.clear();
  const int pitch = kPieTextHeight + gap;
  auto free = [&](const PixelBox& b) {
    const double half = halfWidthOver(pie, b.y1 - gap, b.y2 + gap);
    if (half > 0 && b.x1 <= pie.cx + half + gap + 1 && b.x2 >= pie.cx - half - gap - 1) return false;
    // Texts side by side keep a character's width apart, to be read apart.
    auto near = [&](const PixelBox& o) {
      return b.x1 <= o.x2 + kLegendStep && o.x1 <= b.x2 + kLegendStep && b.y1 <= o.y2 + gap && o.y1 <= b.y2 + gap;
    };
    for (const PixelBox& t : taken)
      if (near(t)) return false;
    for (const PixelBox& e : entries)
      if (near(e)) return false;
    return true;
  };
  for (const int width : widths) {
    bool placed = false;
    for (int x = room.x1; !placed && x + width - 1 <= room.x2; x += kLegendStep)
      for (int y = room.y1; !placed && y + kPieTextHeight - 1 <= room.y2; y += pitch) {
        const PixelBox b{x, y, x + width - 1, y + kPieTextHeight - 1};
        if (free(b)) {
          entries.push_back(b);
          placed = true;
        }
      }
    if (!placed) break;
  }
  return int(entries.size());
}

}  // namespace zetstat
