// The PNG files the browser build writes without zlib, read back with libpng.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/png.h"
#include "platform/test_support/png_reader.h"

namespace platform {
namespace {

// One size to encode; its name also names the test and the temporary file.
struct StoredCase {
  const char* name;
  int width, height;  // 720 x 480 needs many stored blocks of at most 65 535 bytes
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class StoredPng : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredPng, ReadsBackPixelForPixel) {
  const StoredCase c = GetParam();
  Framebuffer frame(c.width, c.height);
  // The colour (x*3 + y*5 + x/9) % 16 varies from pixel to pixel: at (10, 2) it is (30 + 10 + 1) %
  // 16 = 9.
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.set(x, y, uint8_t((x * 3 + y * 5 + x / 9) % 16));
  // The stored encoder is fed the RGB picture and its size; the file is read back through readPng
  // and must match toRgb pixel for pixel.
  const std::vector<uint8_t> file = encodeStoredPng(frame.width(), frame.height(), pictureRgb(frame));
  const std::string path = ::testing::TempDir() + "stored_" + c.name + ".png";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(readPng(path, w, h, pixels));
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, c.height);
  EXPECT_EQ(pixels, toRgb(frame));
  std::filesystem::remove(path);
}

// Test names come from each case's name, such as Sizes/StoredPng/largest.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredPng,
                         ::testing::Values(StoredCase{"one_pixel", 1, 1}, StoredCase{"cga", 320, 200},
                                           StoredCase{"hercules", 720, 348}, StoredCase{"largest", 720, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
