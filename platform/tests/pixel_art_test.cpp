/*
 * Checks how packArt turns rows of '#' and '.' into bytes: each 10-wide row takes two bytes, so
 * "#........#" packs to 0x80, 0x40.
 */
#include "platform/pixel_art.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PixelArt, PacksEachRowIntoBytesLeftmostPixelInBit7) {
  constexpr auto art = packArt<2, 10>({
      "#........#",
      ".#.#.#.#..",
  });
  EXPECT_EQ(art, (PackedArt<2, 10>{0x80, 0x40, 0x55, 0x00}));
}

TEST(PixelArt, AWholeByteRowFillsItsBytes) {
  constexpr auto art = packArt<1, 16>({"################"});
  EXPECT_EQ(art, (PackedArt<1, 16>{0xFF, 0xFF}));
}

}  // namespace
}  // namespace platform
