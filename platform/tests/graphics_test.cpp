/*
 * Drives the graphics layer on a Machine whose display adapter is chosen by name, then reads
 * pixels back from the display's framebuffer. Screen builds the host, machine and Graphics, opens
 * the adapter by autodetection, and counts lit pixels in rectangles. The tests cover the mode each
 * adapter opens, forced modes, two-colour output, viewports and clipping, line styles, fills,
 * saved images, traced and drawn text, and a Heap that refuses what does not fit.
 */
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/heap.h"
#include "platform/machine.h"

namespace platform::graph {
namespace {

// Members are built in declaration order: machine takes host and g takes machine, so the
// declarations host, machine, g must stay in that order.
struct Screen {
  explicit Screen(const std::string& adapter) : machine(info(), options(adapter), host), g(machine) {}
  // Lists every adapter name the tests ask for, including "none".
  static ProgramInfo info() { return ProgramInfo{"t", "1", "", {"vga", "ega", "cga", "hercules", "att400", "pc3270", "none"}, 0, true, {}}; }
  static MachineOptions options(const std::string& adapter) {
    MachineOptions o;
    o.scripted = false;
    o.adapter = adapter;
    return o;
  }
  bool open() {
    // kDetect with mode 0 lets initGraph choose driver and mode from the adapter; success is read
    // from graphResult, not from the call.
    int d = kDetect, m = 0;
    g.initGraph(d, m);
    return g.graphResult() == grOk;
  }
  // Reads the value stored in the framebuffer, which in two-colour modes is not the colour the
  // program drew with.
  uint8_t px(int x, int y) { return machine.display().framebuffer().at(x, y); }
  // Both corners are inclusive: lit(0, 60, 639, 60) looks at all 640 pixels of one row.
  int lit(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += px(x, y) != 0;
    return n;
  }
  Host host;
  Machine machine;
  Graphics g;
};

struct ModeCase {
  const char* adapter;
  int driver, maxX, maxY, maxColor;
};
// Makes gtest name each case by its adapter alone.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.adapter; }

class Modes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Modes, DetectedAdapterOpensItsMode) {
  Screen s(GetParam().adapter);
  ASSERT_TRUE(s.open());
  EXPECT_EQ(s.g.driver(), GetParam().driver);
  EXPECT_EQ(s.g.getMaxX(), GetParam().maxX);
  EXPECT_EQ(s.g.getMaxY(), GetParam().maxY);
  EXPECT_EQ(s.g.getMaxColor(), GetParam().maxColor);
  // The display is as wide as the mode, e.g. 640 for maxX 639.
  EXPECT_EQ(s.machine.display().width(), GetParam().maxX + 1);
}

INSTANTIATE_TEST_SUITE_P(, Modes,
                         ::testing::Values(ModeCase{"vga", kVga, 639, 479, 15}, ModeCase{"ega", kEga, 639, 349, 15},
                                           ModeCase{"cga", kCga, 639, 199, 1},
                                           ModeCase{"hercules", kHercules, 719, 347, 1},
                                           ModeCase{"att400", kAtt400, 639, 399, 1},
                                           ModeCase{"pc3270", kPc3270, 719, 349, 1}));

TEST(Graphics, NoAdapterIsNotDetected) {
  Screen s("none");
  int d, m;
  // Without an adapter detection reports grNotDetected, opening then fails and graphics stay
  // inactive.
  s.g.detectGraph(d, m);
  EXPECT_EQ(d, grNotDetected);
  EXPECT_FALSE(s.open());
  EXPECT_FALSE(s.g.active());
}

TEST(Graphics, ForcedCgaModeOnAVgaAdapter) {
  Screen s("vga");
  // Forcing the CGA high mode on a VGA adapter gives a 200-row screen.
  int d = kCga, m = kCgaHi;
  s.g.initGraph(d, m);
  EXPECT_EQ(s.g.graphResult(), grOk);
  EXPECT_EQ(s.g.getMaxY(), 199);
}

TEST(Graphics, TwoColourModesShowEveryColourButZeroAsWhite) {
  Screen s("cga");
  ASSERT_TRUE(s.open());
  s.g.putPixel(1, 1, 12);
  s.g.putPixel(2, 1, 1);
  s.g.putPixel(3, 1, 0);
  EXPECT_EQ(s.px(1, 1), 15);
  EXPECT_EQ(s.px(2, 1), 15);
  EXPECT_EQ(s.px(3, 1), 0);
  // Colours 12 and 1 both show as 15, yet getPixel reports 1, the mode's only colour besides 0.
  EXPECT_EQ(s.g.getPixel(1, 1), 1);
}

TEST(Graphics, ViewportMovesTheOriginAndClips) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  s.g.setViewPort(100, 50, 199, 99, true);
  // Row 10 of a viewport starting at y 50 is screen row 60; x -20..200 is clipped to the
  // viewport's 100 columns.
  s.g.line(-20, 10, 200, 10);  // clipped to x 100..199 on row 60
  EXPECT_EQ(s.lit(0, 60, 639, 60), 100);
  EXPECT_EQ(s.px(100, 60), 15);
  EXPECT_EQ(s.px(99, 60), 0);
  s.g.setViewPort(100, 50, 199, 99, false);
  // Unclipped, x -20..200 from origin 100 lands on columns 80..300, which is 221 pixels.
  s.g.line(-20, 20, 200, 20);  // unclipped, still limited to the screen
  EXPECT_EQ(s.lit(0, 70, 639, 70), 221);
  // Only the viewport is blanked; column 80 of the unclipped line lies left of it and stays lit.
  s.g.clearViewPort();
  EXPECT_EQ(s.lit(100, 50, 199, 99), 0);
  EXPECT_EQ(s.px(80, 70), 15);  // outside the viewport, untouched
}

TEST(Graphics, LineStylesHaveTheirDotPatterns) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  // Dotted style 1 lights two of every four pixels, 32 of 64.
  const int expected[4] = {64, 32, 36, 32};  // lit pixels of a 64-pixel line
  for (int style = 0; style < 4; ++style) {
    s.g.setLineStyle(style, 0, 1);
    // Each style goes on its own row, 10 apart.
    s.g.line(0, 10 * style, 63, 10 * style);
    EXPECT_EQ(s.lit(0, 10 * style, 63, 10 * style), expected[style]) << style;
  }
  EXPECT_EQ(s.px(0, 10), 15);  // dotted: two on, two off
  EXPECT_EQ(s.px(2, 10), 0);
}

TEST(Graphics, BarFillsWithPatternAndColourWithoutOutline) {
  Screen s("ega");
  ASSERT_TRUE(s.open());
  s.g.setFillStyle(kSolidFill, 4);
  s.g.bar(10, 10, 17, 17);
  // An 8 by 8 bar with inclusive corners is 64 pixels.
  EXPECT_EQ(s.lit(10, 10, 17, 17), 64);
  EXPECT_EQ(s.px(10, 10), 4);
  s.g.setFillStyle(3, 5);  // thin slashes: one pixel per row of 8
  s.g.bar(24, 0, 31, 7);
  // Eight rows with one pixel each: 8.
  EXPECT_EQ(s.lit(24, 0, 31, 7), 8);
  s.g.setFillStyle(kEmptyFill, 5);
  // An empty fill paints the background over the earlier solid bar, leaving nothing lit.
  s.g.bar(10, 10, 17, 17);
  EXPECT_EQ(s.lit(10, 10, 17, 17), 0);
}

TEST(Graphics, FloodFillStopsAtTheBorderColour) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  s.g.rectangle(10, 10, 50, 30);  // border in colour 15
  s.g.setFillStyle(kSolidFill, 6);
  s.g.floodFill(20, 20, 15);
  EXPECT_EQ(s.px(11, 11), 6);
  EXPECT_EQ(s.px(49, 29), 6);
  EXPECT_EQ(s.px(10, 20), 15);
  EXPECT_EQ(s.px(9, 20), 0);
  // The rectangle spans 41 by 21 pixels with inclusive corners; border and filled inside together
  // light all 861 of them and nothing else.
  EXPECT_EQ(s.lit(0, 0, 639, 479), 41 * 21);
  // A pattern painting in the border's own colour still ends.
  s.g.setFillStyle(8, 15);
  // Border colour 15 is also the pattern's colour, so the fill must not stop on its own pixels; it
  // has to end and still cover the screen outside the rectangle.
  s.g.floodFill(100, 100, 15);
  EXPECT_GT(s.lit(60, 40, 639, 479), 1000);
}

TEST(Graphics, SavedImageIsPutBackExactly) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  // Lines in colours 0..15 give the area varied content to save.
  for (int i = 0; i < 40; ++i) {
    s.g.setColor(i % 16);
    s.g.line(i, 0, 39 - i, 39);
  }
  Image img = s.g.getImage(0, 0, 39, 39);
  std::vector<uint8_t> before = s.machine.display().framebuffer().pixels();
  s.g.setFillStyle(kSolidFill, 9);
  s.g.bar(0, 0, 100, 100);
  s.g.putImage(0, 0, img);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(s.px(x, y), before[size_t(y) * 640 + x]) << x << "," << y;
}

TEST(Graphics, ImageSizeCountsPlanes) {
  Screen ega("ega"), cga("cga");
  ASSERT_TRUE(ega.open());
  ASSERT_TRUE(cga.open());
  // EGA: 6 bytes plus 80 bytes a row (640 pixels at 8 a byte) in each of 4 planes for 175 rows;
  // CGA has one plane, so 6 + 80 * 100 = 8006.
  EXPECT_EQ(ega.g.imageSize(0, 0, 639, 174), 6 + 80 * 4 * 175);
  EXPECT_EQ(cga.g.imageSize(0, 0, 639, 99), 6 + 80 * 100);
}

TEST(Graphics, TextIsTracedAtItsAbsolutePosition) {
  std::string path = ::testing::TempDir() + "graphics_trace.txt";
  {
    Screen s("vga");
    ASSERT_TRUE(s.machine.trace().open(path));
    ASSERT_TRUE(s.open());
    // With the viewport at (16, 35), text drawn at (10, 0) is traced at (26, 35) in colour 12, its
    // text converted to UTF-8.
    s.g.setViewPort(16, 35, 639, 57, true);
    s.g.setColor(12);
    s.g.setTextStyle(kSmallFont, kHorizontal, 1);
    s.g.setUserCharSize(1, 1, 2, 1);
    s.g.outTextXY(10, 0, "Valore non valido \x8A");
    EXPECT_GT(s.lit(26, 35, 300, 57), 50);
    EXPECT_EQ(s.lit(0, 58, 639, 479), 0);  // clipped to the viewport
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "text 26 35 12 \"Valore non valido è\"\n");
}

TEST(Graphics, BitmapTextHorizontalAndReadingUpwards) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  s.g.setTextStyle(kDefaultFont, kHorizontal, 1);
  // The default font is 8 by 8, so "HH" covers columns 0..15 and rows 0..7 only.
  s.g.outTextXY(0, 0, "HH");
  EXPECT_GT(s.lit(0, 0, 15, 7), 10);
  EXPECT_EQ(s.lit(16, 0, 639, 479) + s.lit(0, 8, 15, 479), 0);
  EXPECT_EQ(s.g.textWidth("HH"), 16);
  s.g.setTextStyle(kDefaultFont, kVertical, 1);
  s.g.outTextXY(100, 200, "HH");  // bottom-left corner at (100, 200), going up
  // Going up from row 200, the two characters cover rows 185..200 in columns 100..107.
  EXPECT_GT(s.lit(100, 185, 107, 200), 10);
  EXPECT_EQ(s.lit(100, 201, 107, 479), 0);
  EXPECT_EQ(s.lit(108, 100, 639, 479), 0);
}

TEST(Graphics, StrokedTextScalesPerAxis) {
  Screen s("vga");
  ASSERT_TRUE(s.open());
  s.g.setTextStyle(kSmallFont, kHorizontal, 1);
  // The first pair of arguments scales the width and the last pair the height; the tolerance of 1
  // allows for rounding.
  s.g.setUserCharSize(1, 1, 1, 1);
  int w1 = s.g.textWidth("Media"), h1 = s.g.textHeight("Media");
  s.g.setUserCharSize(2, 1, 1, 1);
  EXPECT_NEAR(s.g.textWidth("Media"), 2 * w1, 1);
  EXPECT_EQ(s.g.textHeight("Media"), h1);
  s.g.setUserCharSize(1, 1, 2, 1);
  EXPECT_NEAR(s.g.textHeight("Media"), 2 * h1, 1);
  // a line of help text of 62 characters fits the help window's width
  s.g.setUserCharSize(1, 1, 2, 1);
  EXPECT_LT(s.g.textWidth("F1 apre l'aiuto della schermata in cui vi trovate; F3 lo chiude"), 365);
}

TEST(Heap, RefusesWhatDoesNotFit) {
  Heap heap(1000);
  // After 600 of 1000, the largest free block is 400, so 401 fails; once 600 is released the whole
  // 1000 fits.
  EXPECT_TRUE(heap.allocate(600));
  EXPECT_EQ(heap.largestFreeBlock(), 400u);
  EXPECT_FALSE(heap.allocate(401));
  heap.release(600);
  EXPECT_TRUE(heap.allocate(1000));
}

}  // namespace
}  // namespace platform::graph
