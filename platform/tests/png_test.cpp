#include "platform/png.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

TEST(Png, ScreenshotReadsBackPixelForPixel) {
  Framebuffer frame(640, 200);
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.set(x, y, uint8_t((x / 7 + y / 3) % 16));
  std::string path = ::testing::TempDir() + "png_roundtrip.png";
  ASSERT_TRUE(writePng(path, frame));
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(readPng(path, w, h, pixels));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(pixels, toRgb(frame));
  std::filesystem::remove(path);
}

TEST(Png, UnwritablePathFails) {
  Framebuffer frame(8, 8);
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", frame));
  int w, h;
  std::vector<uint32_t> pixels;
  EXPECT_FALSE(readPng("/nonexistent-dir/x.png", w, h, pixels));
}

}  // namespace
}  // namespace platform
