/*
 * Exercises the shared screen layer on headless machines of each adapter type: the metrics
 * InitScreen computes, colour limits, world and window slots with their scaling and clipping, and
 * saving and restoring screen areas. Each test builds a fresh ScreenFixture and calls InitScreen
 * before any drawing. It then checks results through the Screen globals, the framebuffer pixels,
 * the text screen or the exit code. Failures that end the program are caught through exitCodeOf.
 */
#include <gtest/gtest.h>

#include "zetstat/tests/screen_fixture.h"
#include "zetstat/resources/profile.h"
#include "zetstat/toolkit/areas.h"

namespace zetstat {
namespace {

// Expected screen metrics for one adapter, as InitScreen and ComputeScreenMetrics leave them.
struct AdapterCase {
  const char* adapter;
  int maxX, maxY, maxColumn, lineHeight, barSlotWidth;
  Real aspect;
};
void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.adapter; }

class ScreenGlobals : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(ScreenGlobals, FollowTheAdapter) {
  ScreenFixture f(GetParam().adapter);
  // A setting of 0 lets the machine's adapter decide; a non-zero setting can override it, as
  // ProfileSettingTwoForcesCga shows.
  GraphicsSetting = 0;
  InitScreen();
  ComputeScreenMetrics();
  EXPECT_EQ(Screen.maxX, GetParam().maxX);
  EXPECT_EQ(Screen.maxY, GetParam().maxY);
  EXPECT_EQ(Screen.maxColumn, GetParam().maxColumn);
  EXPECT_EQ(Screen.lineHeight, GetParam().lineHeight);
  EXPECT_EQ(Screen.barSlotWidth, GetParam().barSlotWidth);
  EXPECT_DOUBLE_EQ(Screen.aspectFactor, GetParam().aspect);
  EXPECT_TRUE(Screen.graphicsActive);
}

// In every row maxColumn is (maxX + 1) / 8 - 1, e.g. 640 / 8 - 1 = 79, and lineHeight is (maxY +
// 1) / 25 rounded, e.g. 480 / 25 = 19.2 gives 19 and 348 / 25 = 13.92 gives 14.
INSTANTIATE_TEST_SUITE_P(, ScreenGlobals,
                         ::testing::Values(AdapterCase{"vga", 639, 479, 79, 19, 16, 1.0},
                                           AdapterCase{"ega", 639, 349, 79, 14, 16, 0.8},
                                           AdapterCase{"cga", 639, 199, 79, 8, 16, 0.44},
                                           AdapterCase{"hercules", 719, 347, 89, 14, 18, 0.66}));

TEST(Screen, ProfileSettingTwoForcesCga) {
  ScreenFixture f("vga");
  // Setting 2 makes a VGA machine open as CGA, with 200 rows.
  GraphicsSetting = 2;
  InitScreen();
  // Put back at once so the global is not left at 2 for later tests in the same process.
  GraphicsSetting = 0;
  EXPECT_EQ(Screen.maxY, 199);
  EXPECT_EQ(Screen.graphDriver, platform::graph::kCga);
}

class RefusedAdapters : public ::testing::TestWithParam<const char*> {};

// These adapters make InitScreen end the program with exit code 0, and not one pixel of the whole
// display is lit.
TEST_P(RefusedAdapters, EndTheProgramWithZeroBeforeDrawing) {
  ScreenFixture f(GetParam());
  EXPECT_EQ(f.exitCodeOf([] { InitScreen(); }), 0);
  EXPECT_EQ(f.lit(0, 0, f.machine->display().width() - 1, f.machine->display().height() - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(, RefusedAdapters, ::testing::Values("att400", "pc3270", "none"));

// Two colours: the background erases, every other colour is white (so a
// marker drawn in colour 0 is erased as on the other adapters).
TEST(Screen, OnCgaEveryColourButTheBackgroundIsWhite) {
  ScreenFixture f("cga");
  InitScreen();
  SetDrawColor(0);
  EXPECT_EQ(Screen.drawColor, 0);
  // On CGA, colour 12 is drawn as 15.
  SetDrawColor(12);
  EXPECT_EQ(Screen.drawColor, 15);
}

TEST(Screen, ColourIsLimitedToTheAdapter) {
  ScreenFixture f("hercules");
  InitScreen();
  // Hercules has a single foreground colour, so 12 becomes 1.
  SetDrawColor(12);
  EXPECT_EQ(Screen.drawColor, 1);
}

// Slot 2 was never defined and no higher slot exists, so using it is fatal; the message is read
// cell by cell from the first 40 columns of text row 24.
TEST(Screen, UndefinedWorldSlotEndsTheProgramWithItsMessage) {
  ScreenFixture f("vga");
  InitScreen();
  EXPECT_EQ(f.exitCodeOf([] { UseWorld(WorldSlot{2}); }), 0);
  platform::TextScreen& t = f.machine->textScreen();
  std::string row24;
  for (int c = 1; c <= 40; ++c) row24 += char(t.cell(c, 24).ch);
  EXPECT_EQ(row24.substr(0, 38), "  Error # -11  indice fuori intervallo");
}

TEST(Screen, DefinedSlotsUpToTheHighestAreUsable) {
  ScreenFixture f("vga");
  InitScreen();
  // Defining slot 3 makes slot 2, below it, usable too.
  SetWorld(WorldSlot{3}, 0, 0, 240, 3);
  UseWorld(WorldSlot{2});  // never defined: the full-screen world
  SetWindow(WindowSlot{1}, 0, 0, 79, 479);
  UseWindow(WindowSlot{1});
  // A full-screen window over the full-screen world maps one world unit to one pixel on each axis.
  EXPECT_DOUBLE_EQ(Screen.ax, 1.0);
  EXPECT_DOUBLE_EQ(Screen.ay, 1.0);
}

TEST(Screen, BadWorldRectangleChangesNothingSilently) {
  ScreenFixture f("vga");
  InitScreen();
  SetWorld(WorldSlot{2}, 0, 0, 240, 3);
  // x1 equal to x2 gives a zero-width rectangle, which is refused, so slot 2 keeps x2 = 240.
  SetWorld(WorldSlot{2}, 5, 0, 5, 3);
  EXPECT_EQ(Screen.world[2].x2, 240);
  SetWindow(WindowSlot{5}, 10, 0, 5, 10);  // col1 > col2
  EXPECT_EQ(Screen.window[5].col2, 79);
}

TEST(Screen, UpwardWorldDrawsLargerValuesHigher) {
  ScreenFixture f("vga");
  InitScreen();
  // Here y runs from 10 at the top to 0 at the bottom, so the vertical scale is negative.
  SetWorld(WorldSlot{3}, 0, 10, 100, 0);
  SetWindow(WindowSlot{2}, 0, 100, 79, 199);
  UseWorld(WorldSlot{3});
  UseWindow(WindowSlot{2});
  EXPECT_LT(Screen.ay, 0);
  EXPECT_LT(WorldY(8), WorldY(2));
  // World y 10 maps to the window's top row (100) and 0 to its bottom row (199).
  EXPECT_EQ(WorldY(10), 100);
  EXPECT_EQ(WorldY(0), 199);
}

TEST(Screen, FarPointsAreLimitedToSixteenBits) {
  ScreenFixture f("vga");
  InitScreen();
  SetWorld(WorldSlot{2}, 0, 0, 1, 1);
  UseWorld(WorldSlot{2});
  UseWindow(WindowSlot{1});
  // A point a billion units out is clamped to ±32767.
  EXPECT_EQ(WorldX(1e9), 32767);
  EXPECT_EQ(WorldX(-1e9), -32767);
}

TEST(Screen, LinesAreClippedToTheWindowOnlyWhenClippingIsOn) {
  ScreenFixture f("vga");
  InitScreen();
  // Text columns are 8 pixels wide, so columns 10..19 cover pixels 80..159.
  SetWindow(WindowSlot{2}, 10, 100, 19, 199);  // pixels 80..159 x 100..199
  SetWorld(WorldSlot{2}, 80, 100, 159, 199);  // world units are pixels
  UseWorld(WorldSlot{2});
  UseWindow(WindowSlot{2});
  DrawWorldLine(0, 50, 639, 50, 0);  // wholly above the window
  EXPECT_EQ(f.lit(0, 0, 639, 479), 0);
  DrawWorldLine(0, 150, 639, 150, 0);
  // Only the 80 pixels inside the window are drawn.
  EXPECT_EQ(f.lit(0, 150, 639, 150), 80);
  Screen.clippingOn = false;
  DrawWorldLine(0, 50, 639, 50, 0);
  // With clipping off, the same line covers all 640 pixels of its row.
  EXPECT_EQ(f.lit(0, 50, 639, 50), 640);
  Screen.clippingOn = true;
}

TEST(Screen, FrameWindowDrawsTheOutermostPixels) {
  ScreenFixture f("vga");
  InitScreen();
  SetWindow(WindowSlot{2}, 10, 100, 19, 199);
  UseWindow(WindowSlot{2});
  Screen.pixelMode = true;
  Screen.clippingOn = false;
  FrameWindow();
  // FrameWindow leaves the pixel and clipping flags as it found them.
  EXPECT_TRUE(Screen.pixelMode);
  EXPECT_FALSE(Screen.clippingOn);
  Screen.pixelMode = false;
  Screen.clippingOn = true;
  EXPECT_EQ(f.pixel(80, 100), 15);
  EXPECT_EQ(f.pixel(159, 199), 15);
  EXPECT_EQ(f.lit(81, 101, 158, 198), 0);
  // The frame is two rows of 80 pixels plus two columns of the 98 rows between them: 356 pixels.
  EXPECT_EQ(f.lit(0, 0, 639, 479), 2 * 80 + 2 * 98);
}

struct ClipCase {
  int16_t x1, y1, x2, y2;
  bool visible;
  int16_t rx1, ry1, rx2, ry2;
};
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << '(' << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ')';
}

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// ClipToWindow moves the ends of its arguments in place; when it returns false, the ends are not
// checked.
TEST_P(Clipping, MovesEndsOntoTheWindow) {
  ScreenFixture f("vga");
  InitScreen();
  SetWindow(WindowSlot{2}, 10, 100, 19, 199);  // x 80..159, y 100..199
  UseWindow(WindowSlot{2});
  ClipCase c = GetParam();
  EXPECT_EQ(ClipToWindow(c.x1, c.y1, c.x2, c.y2), GetParam().visible);
  if (GetParam().visible) {
    EXPECT_EQ(c.x1, GetParam().rx1);
    EXPECT_EQ(c.y1, GetParam().ry1);
    EXPECT_EQ(c.x2, GetParam().rx2);
    EXPECT_EQ(c.y2, GetParam().ry2);
  }
}

// The diagonal case has slope 1: from (60,100) it enters at x 80, y 120 and leaves at y 199, x
// 159.
INSTANTIATE_TEST_SUITE_P(, Clipping,
                         ::testing::Values(ClipCase{90, 110, 150, 190, true, 90, 110, 150, 190},  // inside
                                           ClipCase{0, 150, 639, 150, true, 80, 150, 159, 150},   // horizontal
                                           ClipCase{100, 0, 100, 479, true, 100, 100, 100, 199},  // vertical
                                           ClipCase{60, 100, 180, 220, true, 80, 120, 159, 199},  // diagonal
                                           ClipCase{0, 0, 50, 50, false, 0, 0, 0, 0},             // outside
                                           ClipCase{170, 90, 200, 300, false, 0, 0, 0, 0}));

TEST(Areas, EgaFullScreenIsSavedInTwoHalves) {
  ScreenFixture f("ega");
  InitScreen();
  SetWindow(WindowSlot{3}, 0, 0, 79, 349);
  // The estimate for the full 640x350 EGA screen is 112006.
  EXPECT_DOUBLE_EQ(AreaEstimate(WindowSlot{3}), 112006);
  SetWindow(WindowSlot{2}, 0, 0, 39, 99);
  UseWindow(WindowSlot{2});
  SetDrawColor(9);
  DrawWorldLine(0, 0, 639, 349, 0);
  std::vector<uint8_t> before = f.machine->display().framebuffer().pixels();
  SaveArea(WindowSlot{3});
  // An area this large is held in two parts.
  EXPECT_EQ(SavedAreaParts(WindowSlot{3}), 2);
  ClearScreen();
  RestoreArea(WindowSlot{3});
  EXPECT_EQ(f.machine->display().framebuffer().pixels(), before);
  RestoreArea(WindowSlot{3}, KeptCopy::Release);  // restores once more, then releases
  EXPECT_EQ(SavedAreaParts(WindowSlot{3}), 0);
  // After the release, no memory remains in use.
  EXPECT_EQ(Memory().used(), 0u);
}

TEST(Areas, SavingTwiceKeepsOnlyTheSecondCopy) {
  ScreenFixture f("vga");
  InitScreen();
  SetWindow(WindowSlot::DataMenu, 2, 100, 20, 200);
  SaveArea(WindowSlot::DataMenu);
  size_t once = Memory().used();
  SetDrawColor(15);
  UseWindow(WindowSlot::DataMenu);
  FrameWindow();
  SaveArea(WindowSlot::DataMenu);
  // The second save replaces the first copy instead of adding one, so memory use stays the same.
  EXPECT_EQ(Memory().used(), once);
  ClearScreen();
  RestoreArea(WindowSlot::DataMenu);
  RestoreArea(WindowSlot::DataMenu);  // repeatable
  // Column 2 starts at pixel 16, the frame's left edge, so the restored pixel comes from the
  // second copy.
  EXPECT_EQ(f.pixel(16, 100), 15);
}

TEST(Areas, RefusedSaveDrawsNothingOnRestore) {
  ScreenFixture f("vga");
  InitScreen();
  SetWindow(WindowSlot::DataMenu, 0, 0, 79, 479);
  // Leaves 100 bytes less than the largest block free, too little for a full-screen copy, so the
  // save is refused.
  ASSERT_TRUE(Memory().allocate(Memory().largestFreeBlock() - 100));
  SaveArea(WindowSlot::DataMenu);
  EXPECT_EQ(SavedAreaParts(WindowSlot::DataMenu), 0);
  SetDrawColor(15);
  UseWindow(WindowSlot::DataMenu);
  FrameWindow();
  RestoreArea(WindowSlot::DataMenu);
  // Restoring an area that was never saved leaves the frame drawn.
  EXPECT_EQ(f.pixel(0, 0), 15);
}

TEST(Areas, SlotOutOfRangeIsFatal) {
  ScreenFixture f("vga");
  InitScreen();
  // Slot 41 is out of range, and the program ends with code 0.
  EXPECT_EQ(f.exitCodeOf([] { SaveArea(WindowSlot{41}); }), 0);
}

}  // namespace
}  // namespace zetstat
