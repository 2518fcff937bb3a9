// Where a pie's texts go: beside their sectors, stacked with leader lines
// where they crowd, or in a legend; never over the pie, over each other or
// out of their room.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "zetstat/charts/pie_labels.h"

namespace zetstat {
namespace {

const PieShape kPie{200, 150, 70, 70};
const PixelBox kRoom{2, 2, 390, 300};

// Texts of `width` pixels for `count` sectors crowded between two angles
// (radians, clockwise on the screen from the right).
std::vector<SectorText> Crowded(int count, int width, double from, double to) {
  std::vector<SectorText> texts;
  for (int i = 0; i < count; ++i) {
    const double mid = from + (to - from) * (i + 0.5) / count;
    SectorText t;
    t.width = width;
    t.anchorX = kPie.cx + 1.25 * kPie.rx * std::cos(mid);
    t.anchorY = kPie.cy + 1.25 * kPie.ry * std::sin(mid);
    t.rimX = kPie.cx + kPie.rx * std::cos(mid);
    t.rimY = kPie.cy + kPie.ry * std::sin(mid);
    texts.push_back(t);
  }
  return texts;
}

// Every box inside the room, clear of the pie and of the others.
void ExpectApart(const std::vector<PixelBox>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const PixelBox& b = boxes[i];
    EXPECT_GE(b.x1, kRoom.x1);
    EXPECT_LE(b.x2, kRoom.x2);
    EXPECT_GE(b.y1, kRoom.y1);
    EXPECT_LE(b.y2, kRoom.y2);
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x = b.x1; x <= b.x2; ++x) ASSERT_FALSE(kPie.holds(x, y, 1)) << "text " << i << " over the pie";
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(b.meets(boxes[j], 0)) << "texts " << j << " and " << i;
  }
}

TEST(PieLabels, CrowdedTextsStackAtTheirSideWithLeaderLines) {
  // Twelve sectors in a twelfth of the pie, on the right.
  const auto texts = Crowded(12, 80, -0.25, 0.25);
  std::vector<TextSpot> spots;
  ASSERT_TRUE(PlaceBesideSectors(kPie, kRoom, texts, 1, spots));
  std::vector<PixelBox> boxes;
  int leaders = 0;
  for (const TextSpot& s : spots) {
    boxes.push_back(s.box);
    EXPECT_GT(s.box.x1, kPie.cx) << "on the side of its sector";
    leaders += s.leader;
  }
  ExpectApart(boxes);
  EXPECT_GT(leaders, 0) << "texts moved from their sectors are tied to them";
}

TEST(PieLabels, TextsThatCannotAllStandBesideGoToALegend) {
  // Forty wide texts: a column of 300 rows holds 33 a side.
  const auto texts = Crowded(40, 150, 0, 2 * std::numbers::pi);
  std::vector<TextSpot> spots;
  EXPECT_FALSE(PlaceBesideSectors(kPie, kRoom, texts, 1, spots));
  std::vector<int> widths(25, 17 * 8);
  std::vector<PixelBox> entries;
  EXPECT_EQ(PlaceLegend(kPie, kRoom, widths, {}, 1, entries), 25);
  ExpectApart(entries);
  EXPECT_EQ(PlaceLegend(kPie, {2, 2, 200, 100}, widths, {}, 1, entries), 11) << "as many as the room holds";
}

// A flat pie (CGA's pixels are tall) of 25 sectors, the first ones thin: no
// column at its sides holds their numbers, a ring round it does.
TEST(PieLabels, NumbersTooManyForTheSidesGoRoundTheRing) {
  const PieShape flat{187, 116, 73, 32};
  const PixelBox room{2, 50, 389, 171};
  std::vector<SectorText> numbers;
  double start = -std::numbers::pi / 4;
  for (int i = 1; i <= 25; ++i) {
    const double angle = i / 325.0 * 2 * std::numbers::pi, mid = start + angle / 2;
    start += angle;
    SectorText t;
    t.width = i < 10 ? 8 : 16;
    t.rimX = t.anchorX = flat.cx + flat.rx * std::cos(mid);
    t.rimY = t.anchorY = flat.cy + flat.ry * std::sin(mid);
    numbers.push_back(t);
  }
  std::vector<TextSpot> spots;
  EXPECT_FALSE(PlaceBesideSectors(flat, room, numbers, 1, spots));
  ASSERT_TRUE(PlaceAroundRim(flat, room, numbers, 1, spots));
  for (size_t i = 0; i < spots.size(); ++i) {
    const PixelBox& b = spots[i].box;
    EXPECT_TRUE(b.x1 >= room.x1 && b.x2 <= room.x2 && b.y1 >= room.y1 && b.y2 <= room.y2) << i;
    for (int y = b.y1; y <= b.y2; ++y)
      for (int x = b.x1; x <= b.x2; ++x) ASSERT_FALSE(flat.holds(x, y, 1)) << "number " << i + 1 << " over the pie";
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(b.meets(spots[j].box, 1)) << j + 1 << " and " << i + 1;
  }
}

}  // namespace
}  // namespace zetstat
