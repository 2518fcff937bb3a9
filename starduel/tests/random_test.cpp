// The random generator from known states, and the playfield ranges.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "starduel/random.h"

namespace starduel {
namespace {

struct RandomCase {
  const char* name;
  std::array<uint8_t, 6> before;  // r0..r5
  uint16_t result;
  std::array<uint8_t, 6> after;
};
void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }


class RandomWordCases : public GameTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomWordCases, OneStep) {
  const RandomCase& c = GetParam();
  g.random = c.before;
  EXPECT_EQ(RandomWord(g), c.result);
  EXPECT_EQ(g.random, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RandomWordCases,
    ::testing::Values(
        // t = 1 + 4 + 1 = 6, no carry, n = 6 + 0.
        RandomCase{"small", {0, 1, 2, 3, 4, 0}, 0x0106, {6, 6, 1, 2, 3, 4}},
        // t = 200 + 100 + 1 = 301: carry, n = (301 + 50 + 1) mod 256 = 96.
        RandomCase{"carry", {0, 200, 7, 8, 100, 50}, 0xC860, {96, 96, 200, 7, 8, 100}},
        // t = 256 exactly carries: n = (256 + 10 + 1) mod 256 = 11.
        RandomCase{"carryAt256", {9, 155, 1, 2, 100, 10}, 0x9B0B, {11, 11, 155, 1, 2, 100}},
        // t = 255 does not: n = (255 + 10) mod 256 = 9.
        RandomCase{"noCarryAt255", {9, 154, 1, 2, 100, 10}, 0x9A09, {9, 9, 154, 1, 2, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, SeedTakesTheTickCountLowestByteFirst) {
  SeedRandom(g, 0x04030201);
  EXPECT_EQ(g.random, (std::array<uint8_t, 6>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(RandomWord(g), 0x0106);
  EXPECT_EQ(RandomWord(g), 0x060E);  // t = 6 + 3 + 1, n = 10 + 4
  EXPECT_EQ(RandomWord(g), 0x0E14);  // t = 14 + 2 + 1, n = 17 + 3
}

TEST_F(GameTest, PlayfieldCoordinatesStayInsideAndCoverTheRange) {
  for (uint32_t seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
    SeedRandom(g, seed);
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int i = 0; i < 20000; ++i) {
      int x = RandomPlayfieldX(g), y = RandomPlayfieldY(g);
      ASSERT_GE(x, 8);
      ASSERT_LT(x, 632);
      ASSERT_GE(y, 8);
      ASSERT_LT(y, 392);
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_LT(minX, 20) << seed;
    EXPECT_GT(maxX, 620) << seed;
    EXPECT_LT(minY, 20) << seed;
    EXPECT_GT(maxY, 380) << seed;
  }
}

TEST_F(GameTest, PlayfieldDrawsAgainUntilTheValueFits) {
  // r1 + r4 + 1 = 5 with r5 = 0 gives n = 5 (x = 5 AND 3FFh: too small), then
  // a value in range is taken on a later draw.
  g.random = {0, 4, 0, 0, 0, 0};
  uint8_t firstLow = uint8_t(g.random[1] + g.random[4] + 1);
  ASSERT_LT(firstLow, 8);
  auto copy = g.random;
  int16_t x = RandomPlayfieldX(g);
  g.random = copy;
  uint16_t first = RandomWord(g);
  EXPECT_LT(first & 0x3FF, 8);
  EXPECT_NE(x, int16_t(first & 0x3FF));
  EXPECT_GE(x, 8);
}

}  // namespace
}  // namespace starduel
