// Where the texts of a pie chart go, in pixels: beside their sectors when they
// can all stand there, moved along the rim or stacked at the sides with a
// leader line where neighbours collide; else in a legend in the free part of
// the chart. Nothing here draws: the pie chart draws what these place.
#pragma once

#include <vector>

namespace zetstat {

// A rectangle of pixels, corners included.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool meets(const PixelBox& o, int gap) const {
    return x1 <= o.x2 + gap && o.x1 <= x2 + gap && y1 <= o.y2 + gap && o.y1 <= y2 + gap;
  }
};

// The pie's ellipse on the screen.
struct PieShape {
  double cx = 0, cy = 0, rx = 1, ry = 1;
  // Whether (x, y) lies inside the ellipse grown by `margin` pixels.
  bool holds(double x, double y, double margin) const;
};

// A text to stand beside its sector: its width, where the sector's bisector
// puts it (the anchor, outside the pie) and where the bisector leaves the
// pie (the rim).
struct SectorText {
  int width = 0;
  double anchorX = 0, anchorY = 0;
  double rimX = 0, rimY = 0;
};

// Where a text went: its top-left corner and, when it stands away from its
// sector, a leader line from the pie's rim to the text.
struct TextSpot {
  PixelBox box;
  bool leader = false;
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
};

inline constexpr int kPieTextHeight = 8;

// Places every text beside its sector, inside `room`, clear of the pie and
// of each other by `gap` pixels, with a leader line where one had to move;
// false when they cannot all stand so.
bool PlaceBesideSectors(const PieShape& pie, const PixelBox& room, const std::vector<SectorText>& texts, int gap,
                        std::vector<TextSpot>& spots);

// Places short texts (the sectors' numbers) on a ring around the pie, in
// the order of their sectors, each at its sector's bisector or moved along
// the ring as far as its neighbours need, with a leader line when it was
// moved and the line runs clear of the pie and the other numbers; the ring
// widens until they fit. False when no ring holds them.
bool PlaceAroundRim(const PieShape& pie, const PixelBox& room, const std::vector<SectorText>& texts, int gap,
                    std::vector<TextSpot>& spots);

// Places legend entries of these widths, in order, in the part of `room`
// that the pie and the `taken` boxes leave free: down the free rows of a
// column, then in the next column. Returns how many found a place.
int PlaceLegend(const PieShape& pie, const PixelBox& room, const std::vector<int>& widths,
                const std::vector<PixelBox>& taken, int gap, std::vector<PixelBox>& entries);

}  // namespace zetstat
