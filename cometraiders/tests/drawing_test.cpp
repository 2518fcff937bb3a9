// Screen addresses on the two-bank screen, opaque sprite drawing, the moves
// with their collision reports, ObjectAt, and the score digits.
#include <gtest/gtest.h>

#include "cometraiders/score_digits.h"
#include "cometraiders/sprite_moves.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

struct AddressCase {
  int y, x;
  uint16_t address;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << "y " << c.y << ", x " << c.x; }

class ScreenAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ScreenAddressTest, ConvertsBothWays) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(ScreenAddress(c.y, c.x), c.address);
  EXPECT_EQ(RowOf(c.address), c.y);
  EXPECT_EQ(ColumnOf(c.address), c.x);
}

INSTANTIATE_TEST_SUITE_P(Banks, ScreenAddressTest,
                         ::testing::Values(AddressCase{0, 0, 0x0000}, AddressCase{1, 0, 0x2000},
                                           AddressCase{2, 0, 0x0050}, AddressCase{3, 5, 0x2055},
                                           AddressCase{16, 25, 0x0299}, AddressCase{18, 0, 0x02D0},
                                           AddressCase{160, 12, 0x190C}, AddressCase{198, 79, 0x1F3F},
                                           AddressCase{199, 79, 0x3F3F}));

TEST(ScreenAddress, OneRowDownAndUpCrossTheBanks) {
  EXPECT_EQ(RowDown(0x0000), 0x2000);  // row 0 -> row 1: into the odd bank
  EXPECT_EQ(RowDown(0x2000), 0x0050);  // row 1 -> row 2: back, one line further
  EXPECT_EQ(RowUp(0x0050), 0x2000);
  EXPECT_EQ(RowUp(0x2000), 0x0000);
  for (int y = 0; y < 199; ++y)
    for (int x : {0, 37, 79}) {
      EXPECT_EQ(RowDown(ScreenAddress(y, x)), ScreenAddress(y + 1, x)) << y << "," << x;
      EXPECT_EQ(RowUp(ScreenAddress(y + 1, x)), ScreenAddress(y, x)) << y << "," << x;
    }
}

// Small sprites for exact checks.
constexpr uint8_t kSolidRows[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const Sprite kSolid3x2{nullptr, 3, 2, kSolidRows};
// An obstacle with a blank first row.
constexpr uint8_t kHollowTopRows[] = {0x00, 0x00, 0x18, 0x18, 0x18, 0x18};
const Sprite kHollowTop3x2{nullptr, 3, 2, kHollowTopRows};

TEST(DrawSprite, CopiesEveryRowOpaquelyAndErases) {
  Bench b;
  VideoMemory& v = b.g->video;
  const uint16_t at = ScreenAddress(9, 10);  // starts in the odd bank
  VideoByte(v, ScreenAddress(10, 10)) = 0x0F;
  EXPECT_EQ(DrawSpriteAt(v, &kHollowTop3x2, at), 2);
  EXPECT_EQ(v[ScreenAddress(9, 10)], 0x00);
  EXPECT_EQ(v[ScreenAddress(10, 10)], 0x18);  // replaced, not merged
  EXPECT_EQ(v[ScreenAddress(11, 11)], 0x18);
  EXPECT_EQ(v[ScreenAddress(12, 10)], 0x00);  // below the sprite: untouched
  EraseSprite(v, &kHollowTop3x2, at);
  for (int y = 9; y < 12; ++y)
    for (int x = 10; x < 12; ++x) EXPECT_EQ(v[ScreenAddress(y, x)], 0) << y << "," << x;
}

TEST(MoveDown, CollidesOnlyWithPixelsInTheNewBottomRow) {
  Bench b;
  VideoMemory& v = b.g->video;
  // The mover's bottom row is row 19; the obstacle's blank first row is row 20.
  uint16_t at = ScreenAddress(17, 30);
  DrawSpriteAt(v, &kSolid3x2, at);
  DrawSpriteAt(v, &kHollowTop3x2, ScreenAddress(20, 30));

  MoveResult first = MoveDown(v, &kSolid3x2, at);
  EXPECT_EQ(first.address, ScreenAddress(18, 30));
  EXPECT_FALSE(first.collided);  // the new bottom row met only the blank row 20
  EXPECT_EQ(v[ScreenAddress(17, 30)], 0);  // the old top row is cleared
  EXPECT_EQ(v[ScreenAddress(20, 31)], 0xFF);

  MoveResult second = MoveDown(v, &kSolid3x2, first.address);
  EXPECT_TRUE(second.collided);  // row 21 holds the obstacle's pixels
  EXPECT_EQ(second.hitAddress, ScreenAddress(21, 31));  // the last lit byte met
  EXPECT_EQ(v[ScreenAddress(21, 30)], 0xFF);
}

struct MoveCase {
  const char* name;
  MoveResult (*move)(VideoMemory&, const Sprite*, uint16_t);
  int dy, dx;
  int blockY, blockX;  // a lit byte the move newly covers
  int clearedY, clearedX;  // a byte the move leaves, which must be cleared
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTest, ReportsALitByteNewlyCoveredAndClearsWhatItLeft) {
  const MoveCase& c = GetParam();
  const int y = 50, x = 40;  // the sprite covers rows 50..52, columns 40..41
  for (bool blocked : {false, true}) {
    Bench b;
    VideoMemory& v = b.g->video;
    DrawSpriteAt(v, &kSolid3x2, ScreenAddress(y, x));
    if (blocked) VideoByte(v, ScreenAddress(c.blockY, c.blockX)) = 0x01;
    // A lit byte beside the path must never count.
    VideoByte(v, ScreenAddress(y - 3, x - 3)) = 0xFF;
    MoveResult r = c.move(v, &kSolid3x2, ScreenAddress(y, x));
    EXPECT_EQ(r.address, ScreenAddress(y + c.dy, x + c.dx)) << c.name;
    EXPECT_EQ(r.collided, blocked) << c.name;
    if (blocked) {
      EXPECT_EQ(r.hitAddress, ScreenAddress(c.blockY, c.blockX)) << c.name;
    }
    EXPECT_EQ(v[ScreenAddress(c.clearedY, c.clearedX)], 0) << c.name;
    for (int r2 = 0; r2 < 3; ++r2)
      for (int b2 = 0; b2 < 2; ++b2)
        EXPECT_EQ(v[ScreenAddress(y + c.dy + r2, x + c.dx + b2)], 0xFF) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, MoveTest,
    ::testing::Values(MoveCase{"up", MoveUp, -1, 0, 49, 41, 52, 40},
                      MoveCase{"down", MoveDown, 1, 0, 53, 40, 50, 41},
                      MoveCase{"left", MoveLeft, 0, -1, 51, 39, 51, 41},
                      MoveCase{"right", MoveRight, 0, 1, 52, 42, 50, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectAt, SkipsTheMoverAndInactiveRecords) {
  Bench b;
  Raiders& g = *b.g;
  // The ship and the first bunker overlap at (170, 20); the bunker is inactive.
  RaiderObject& ship = g.ship();
  PlaceObject(ship, ScreenAddress(165, 18));
  ship.flags = kActive;
  RaiderObject& bunker = g.objects[kFirstBunker];
  PlaceObject(bunker, ScreenAddress(160, 16));
  bunker.flags = 0;
  RaiderObject& bomb = g.objects[kFirstBomb];
  PlaceObject(bomb, ScreenAddress(168, 20));
  bomb.flags = kActive;

  const uint16_t spot = ScreenAddress(170, 20);
  EXPECT_EQ(ObjectAt(g, spot, kMissile).record, kShip);  // the first in record order
  EXPECT_EQ(ObjectAt(g, spot, kShip).record, kFirstBomb);
  EXPECT_EQ(ObjectAt(g, spot, kShip).kind, kBombKind);
  bomb.flags = 0;
  EXPECT_EQ(ObjectAt(g, spot, kShip).kind, kNothing);  // the bunker is not active
  bunker.flags = kActive;
  EXPECT_EQ(ObjectAt(g, spot, kShip).record, kFirstBunker);
  // Outside every rectangle: the ship spans rows 165..182 and columns 18..23.
  EXPECT_EQ(ObjectAt(g, ScreenAddress(183, 18), -1).kind, kNothing);
  EXPECT_EQ(ObjectAt(g, ScreenAddress(165, 24), -1).kind, kNothing);
  EXPECT_EQ(ObjectAt(g, ScreenAddress(182, 23), -1).kind, kShipKind);
}

struct NumberCase {
  uint16_t value;
  const char* shown;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }

class DrawNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DrawNumberTest, DrawsFiveTimesTheValueWithoutLeadingZeros) {
  const NumberCase& c = GetParam();
  Bench b;
  VideoMemory& v = b.g->video;
  const int y = 2, x = 20;
  // Old digits beyond the new number's end stay: nothing is erased first.
  const int length = int(std::string(c.shown).size());
  VideoByte(v, ScreenAddress(y + 5, x + 2 * length)) = 0xAA;
  DrawNumber(*b.g, c.value, ScreenAddress(y, x));
  for (int i = 0; i < length; ++i) {
    const Sprite& digit = kDigitSprites[c.shown[i] - '0'];
    for (int row = 0; row < digit.height; ++row)
      for (int col = 0; col < digit.width; ++col)
        ASSERT_EQ(v[ScreenAddress(y + row, x + 2 * i + col)], digit.rows[row * digit.width + col])
            << c.shown << " digit " << i << " row " << row;
  }
  EXPECT_EQ(v[ScreenAddress(y + 5, x + 2 * length)], 0xAA);
  EXPECT_EQ(v[ScreenAddress(y + 5, x - 1)], 0);
}

INSTANTIATE_TEST_SUITE_P(Values, DrawNumberTest,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{1, "5"}, NumberCase{3, "15"},
                                           NumberCase{200, "1000"}, NumberCase{19999, "99995"},
                                           NumberCase{20000, "100000"}, NumberCase{65535, "327675"}));

}  // namespace
}  // namespace cometraiders
