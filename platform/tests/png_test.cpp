/*
 * Checks the picture path from framebuffer to file and to window. Files from writePng are read
 * back with readPng and compared with toRgb. scalePicture is checked for nearest-pixel enlarging,
 * for drawing only the window rows that a range of picture rows covers, and for averaging when the
 * window is smaller. heightAsSeen sets the saved height for four-thirds, and Display's version is
 * checked against what its source reports.
 */
#include "platform/png.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/test_support/png_reader.h"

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
  // Both calls report a folder that does not exist by returning false.
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", frame));
  int w, h;
  std::vector<uint32_t> pixels;
  EXPECT_FALSE(readPng("/nonexistent-dir/x.png", w, h, pixels));
}

}  // namespace
}  // namespace platform

#include "platform/display.h"
#include "platform/scale.h"

namespace platform {
namespace {

TEST(Scale, EachWindowPixelTakesTheNearestPicturePixel) {
  Framebuffer frame(4, 2);
  for (int x = 0; x < 4; ++x) {
    frame.set(x, 0, uint8_t(x));
    frame.set(x, 1, uint8_t(x + 4));
  }
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 100 + i;
  std::vector<uint32_t> out(8 * 5, 0);
  std::vector<int> columns;
  scalePicture(frame, out.data(), 8, 8, 5, colours, columns);
  // columns double; rows 0..2 show picture row 0, rows 3..4 picture row 1
  EXPECT_EQ(out[0], 100u);
  EXPECT_EQ(out[1], 100u);
  EXPECT_EQ(out[7], 103u);
  // Window pixel (4, 2) takes picture column 4/2 = 2 of row 0, so colours[2] = 102.
  EXPECT_EQ(out[2 * 8 + 4], 102u);
  EXPECT_EQ(out[3 * 8 + 0], 104u);
  EXPECT_EQ(out[4 * 8 + 7], 107u);
}

TEST(Scale, ARangeOfPictureRowsWritesExactlyTheWindowRowsThatShowThem) {
  // 200 picture rows onto 480 or 250 window rows: for every range of rows,
  // the rows written are those that show a row of the range. (A window
  // smaller than the picture is drawn whole, averaged: see below.)
  Framebuffer frame(4, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 4; ++x) frame.set(x, y, uint8_t(1 + y % 15));
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = 100 + i;
  std::vector<int> columns;
  for (int height : {480, 250}) {
    for (auto [first, last] : {std::pair{0, 199}, std::pair{0, 0}, std::pair{57, 57}, std::pair{10, 120}, std::pair{199, 199}}) {
      std::vector<uint32_t> out(size_t(4) * height, 0);
      // Only rows first..last of the picture are drawn; the rest of out stays 0, which is how the
      // test tells unwritten rows.
      scalePicture(frame, out.data(), 4, 4, height, colours, columns, first, last);
      const ScaledRows rows = scaledRows(200, height, first, last);
      for (int y = 0; y < height; ++y) {
        // This is the nearest picture row. With 480 rows and range 57..57, window rows 137 to 139
        // show it (137*200/480 = 57, 140*200/480 = 58), so scaledRows must give first 137 and end
        // 140.
        const int source = y * 200 / height;
        const bool shows = source >= first && source <= last;
        EXPECT_EQ(shows, y >= rows.first && y < rows.end) << height << ": " << first << "-" << last << ", row " << y;
        EXPECT_EQ(out[size_t(y) * 4], shows ? 100u + 1 + source % 15 : 0u) << height << ": " << first << "-" << last << ", row " << y;
      }
    }
  }
}

// A window narrower than the picture (a 720-pixel Hercules picture in a
// 640-pixel window): every one-pixel column still shows, none is dropped.
TEST(Scale, APictureMadeSmallerKeepsEveryColumnByAveraging) {
  uint32_t colours[16] = {};
  colours[15] = 0xFFFFFF;
  std::vector<int> columns;
  for (int lit = 0; lit < 720; ++lit) {
    Framebuffer frame(720, 4);
    for (int y = 0; y < 4; ++y) frame.set(lit, y, 15);
    std::vector<uint32_t> out(size_t(640) * 3, 0);
    // 720 columns go into 640. With every other colour black, any lit window pixel in row 1 means
    // column lit still shows.
    scalePicture(frame, out.data(), 640, 640, 3, colours, columns);
    bool shows = false;
    for (int x = 0; x < 640; ++x) shows = shows || out[size_t(1) * 640 + x] != 0;
    ASSERT_TRUE(shows) << "column " << lit << " is lost";
  }
}

TEST(Scale, AveragingMixesTheColoursACoveredPixelHolds) {
  Framebuffer frame(2, 1);
  frame.set(0, 0, 15);
  frame.set(1, 0, 0);
  uint32_t colours[16] = {};
  colours[15] = 0xFFC8A064;
  std::vector<uint32_t> out(1, 0);
  std::vector<int> columns;
  scalePicture(frame, out.data(), 1, 1, 1, colours, columns);
  // 0xFFC8A064 against black averages each byte: FF to 7F, C8 to 64, A0 to 50, 64 to 32.
  EXPECT_EQ(out[0], 0x7F645032u);  // each byte halved, alpha included
}

// A picture size and the height it is saved at to look as on screen.
struct SeenCase {
  int width, height, seenHeight;
};

TEST(Screenshot, AsSeenIsFourThirdsWithSquarePixelsAtTheModesWidth) {
  // Each height is width*3/4: 720 gives 540 and 640 gives 480, whatever the picture's own height.
  for (SeenCase c : {SeenCase{720, 348, 540}, SeenCase{640, 200, 480}, SeenCase{640, 400, 480}, SeenCase{640, 480, 480}}) {
    Framebuffer frame(c.width, c.height);
    frame.set(0, c.height - 1, 15);  // the last row stretches to the picture's bottom
    ASSERT_EQ(heightAsSeen(frame), c.seenHeight);
    const std::string path = ::testing::TempDir() + "seen.png";
    ASSERT_TRUE(writePng(path, frame, heightAsSeen(frame)));
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    ASSERT_TRUE(readPng(path, w, h, rgb));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.seenHeight);
    // The lit pixel at the bottom-left reads back white in the last saved row, and the top-left
    // stays black.
    EXPECT_EQ(rgb[size_t(h - 1) * w], 0xFFFFFFu) << c.width << "x" << c.height;
    EXPECT_EQ(rgb[0], 0u) << c.width << "x" << c.height;
  }
}

// The source reports whether it drew something new. picture() calls it every time (three looks),
// but version changes only after a call that returned true.
TEST(Display, ASourceThatRendersNothingNewLeavesTheVersionAsItWas) {
  Display display;
  display.setMode(4, 2);
  bool fresh = true;
  int looks = 0;
  display.setSource([&](Framebuffer& frame) {
    ++looks;
    if (fresh) frame.set(1, 1, 15);
    return fresh;
  });
  const uint64_t before = display.version();
  EXPECT_EQ(display.picture().at(1, 1), 15);
  const uint64_t rendered = display.version();
  EXPECT_NE(rendered, before);
  fresh = false;
  display.picture();
  display.picture();
  EXPECT_EQ(display.version(), rendered);
  EXPECT_EQ(looks, 3);
}

}  // namespace
}  // namespace platform
