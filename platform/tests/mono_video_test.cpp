/*
 * Tests MonoVideoMemory, which stores one bit per pixel and 80 bytes a row, with rows interleaved
 * over banks 0x2000 apart. It also tests ScreenRenderer, which redraws a Framebuffer only when the
 * memory has changed. Addresses wrap modulo the memory size, so a memory smaller than its banks
 * shows the lower banks again.
 */
#include "platform/mono_video.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Where each pixel row starts, for the two layouts the games use.
struct RowCase {
  const char* name;
  int banks;
  int y;
  uint32_t start;
};

class RowStart : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowStart, InterleavesTheRowsOverTheBanks) {
  const RowCase& c = GetParam();
  MonoVideoMemory video(0x8000, c.banks, 400);
  EXPECT_EQ(video.rowStart(c.y), c.start);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowStart,
                         ::testing::Values(RowCase{"FourBanksRow0", 4, 0, 0x0000}, RowCase{"FourBanksRow1", 4, 1, 0x2000},
                                           RowCase{"FourBanksRow3", 4, 3, 0x6000}, RowCase{"FourBanksRow4", 4, 4, 0x0050},
                                           RowCase{"FourBanksRow399", 4, 399, 0x6000 + 99 * 80},
                                           RowCase{"TwoBanksRow1", 2, 1, 0x2000}, RowCase{"TwoBanksRow2", 2, 2, 0x0050},
                                           RowCase{"TwoBanksRow199", 2, 199, 0x2000 + 99 * 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonoVideoMemory, SmallMemoryRepeats) {
  // With 0x4000 bytes and four banks, 0x4001 and 0xC001 both fold to 0x0001, and the rows of banks
  // 2 and 3 fall in the repeated half.
  MonoVideoMemory video(0x4000, 4, 400);
  video.write(0x4001, 0x5A);
  EXPECT_EQ(video.read(0x0001), 0x5A);
  EXPECT_EQ(video[0xC001], 0x5A);
  // Rows of the upper banks show the lower ones again.
  EXPECT_TRUE(video.pixel(9, 2) == video.pixel(9, 0));
  video.writeWord(0x3FFF, 0x1234);  // low byte first, wrapping round the end
  EXPECT_EQ(video.read(0x3FFF), 0x34);
  EXPECT_EQ(video.read(0x0000), 0x12);
  EXPECT_EQ(video.readWord(0x7FFF), 0x1234);
}

TEST(MonoVideoMemory, RendersEachBitAsAPixelOfRowsItHolds) {
  MonoVideoMemory video(0x4000, 2, 200);
  // 0x81 sets the byte's first and last bits. The byte covers x 16 to 23 with the most significant
  // bit leftmost, so pixels 16 and 23 become 15 and every other pixel, fill of 7 included, becomes
  // 0.
  video[video.rowStart(5) + 2] = 0x81;
  Framebuffer frame(640, 200);
  frame.fill(7);
  video.render(frame);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(frame.at(x, 5), (x == 16 || x == 23) ? 15 : 0) << x;
  for (int x = 0; x < 640; ++x) ASSERT_EQ(frame.at(x, 4), 0) << x;
  EXPECT_TRUE(video.pixel(16, 5));
  EXPECT_FALSE(video.pixel(17, 5));
}

TEST(ScreenRenderer, RendersOnlyWhenTheMemoryChanged) {
  MonoVideoMemory video(0x8000, 4, 400);
  ScreenRenderer renderer(video);
  Framebuffer frame(640, 400);
  // The first call always draws, and the second finds nothing changed. Flipping bit 0x01 of the
  // last byte of row 399 sets pixel 639.
  EXPECT_TRUE(renderer(frame));
  EXPECT_FALSE(renderer(frame));
  video.xorByte(video.rowStart(399) + 79, 0x01);
  EXPECT_TRUE(renderer(frame));
  EXPECT_EQ(frame.at(639, 399), 15);
  EXPECT_FALSE(renderer(frame));
}

}  // namespace
}  // namespace platform
