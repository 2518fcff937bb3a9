#include <gtest/gtest.h>

#include "cometraiders/random.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

TEST(RandomWord, FromSeedZero) {
  Bench b;
  Raiders& g = *b.g;
  g.seed = 0;
  EXPECT_EQ(RandomWord(g), 0x0001);  // 5 x 0 is 0: the reseed counter takes over
  EXPECT_EQ(RandomWord(g), 0x0500);  // 5, bytes exchanged
  EXPECT_EQ(RandomWord(g), 0x0019);  // 1900h exchanged
  EXPECT_EQ(RandomWord(g), 0x7D00);
  EXPECT_EQ(RandomWord(g), 0x0071);  // 5 x 7D00h = 7100h modulo 65 536
  g.seed = 0;
  EXPECT_EQ(RandomWord(g), 0x0002);  // the counter goes on
}

TEST(RandomBetween, StaysInItsRange) {
  Bench b;
  Raiders& g = *b.g;
  g.seed = 1234;
  for (int i = 0; i < 2000; ++i) {
    uint16_t r = RandomBetween(g, 280, 650);
    ASSERT_GE(r, 280);
    ASSERT_LE(r, 650);
    uint16_t s = RandomBetween(g, 11000, 40000);
    ASSERT_GE(s, 11000);
    ASSERT_LE(s, 40000);
  }
  g.seed = 0;
  EXPECT_EQ(RandomBetween(g, 0, 5), 1 % 6);
  EXPECT_EQ(RandomBetween(g, 40, 180), 40 + 0x0500 % 141);
}

}  // namespace
}  // namespace cometraiders
