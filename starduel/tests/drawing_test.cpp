// XOR drawing: every sprite, glyph and string drawn twice leaves video memory
// as it was; the layout of the video memory; the status bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game_fixture.h"
#include "starduel/drawing.h"
#include "starduel/screens.h"
#include "starduel/sprites.h"
#include "starduel/text.h"
#include "starduel/title.h"

namespace starduel {
namespace {

TEST(VideoLayout, RowsInterleaveInFourBanks) {
  EXPECT_EQ(rowOffset[0], 0x0000);
  EXPECT_EQ(rowOffset[1], 0x2000);
  EXPECT_EQ(rowOffset[2], 0x4000);
  EXPECT_EQ(rowOffset[3], 0x6000);
  EXPECT_EQ(rowOffset[4], 80);
  EXPECT_EQ(rowOffset[399], 0x6000 + 99 * 80);
  for (int y = 0; y + 1 < kScreenHeight; ++y) EXPECT_EQ(NextRow(rowOffset[y]), rowOffset[y + 1]) << y;
}

TEST_F(GameTest, PlotPixelLightsExactlyThatPixel) {
  PlotPixel(g, 13, 7);
  EXPECT_EQ(g.video.read(0x6000 + 80 + 1), 0x04);
  EXPECT_TRUE(g.video.pixel(13, 7));
  int lit = 0;
  for (uint8_t b : g.video.bytes()) lit += __builtin_popcount(b);
  EXPECT_EQ(lit, 1);
  PlotPixel(g, 13, 7);
  EXPECT_FALSE(g.video.pixel(13, 7));
}

TEST_F(GameTest, SpriteSitsCentredOnItsPosition) {
  // The solid block glyph: 16 x 16 pixels from (cx - 8, cy - 8).
  DrawSprite(g, 101, 50, 16, Sprites().font[glyph::Block].data());
  for (int y = 40; y < 60; ++y)
    for (int x = 90; x < 112; ++x)
      EXPECT_EQ(g.video.pixel(x, y), x >= 93 && x < 109 && y >= 42 && y < 58) << x << "," << y;
}

TEST_F(GameTest, SpriteLeftOfTheScreenWrapsToTheRightAndSpillsOnward) {
  DrawSprite(g, 3, 100, 16, Sprites().font[glyph::Block].data());  // x0 = -5 -> 635, rows 92..107
  EXPECT_TRUE(g.video.pixel(635, 92));
  EXPECT_TRUE(g.video.pixel(639, 92));
  EXPECT_FALSE(g.video.pixel(634, 92));
  // There is no wrap at the right edge: the other 11 pixels of a row land at
  // the start of the next row of the same bank, four screen rows further down.
  EXPECT_FALSE(g.video.pixel(0, 92));
  EXPECT_TRUE(g.video.pixel(0, 96));
  EXPECT_TRUE(g.video.pixel(10, 96));
  EXPECT_FALSE(g.video.pixel(11, 96));
}

// Everything that is XOR-drawn, at places that test byte alignment and the edges.
struct DrawCase {
  std::string name;
  std::function<void(Game&)> draw;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }


std::vector<DrawCase> DrawCases() {
  std::vector<DrawCase> cases;
  const SpriteSets& s = Sprites();
  for (int f = 0; f < 16; ++f) {
    cases.push_back({"leftShip" + std::to_string(f), [f, &s](Game& g) { DrawSprite(g, 8 + f * 37, 9 + f * 23, 16, s.leftShip[f].data()); }});
    cases.push_back({"rightShip" + std::to_string(f), [f, &s](Game& g) { DrawSprite(g, 631 - f * 29, 391 - f * 17, 16, s.rightShip[f].data()); }});
  }
  for (int f = 0; f < 8; ++f) {
    cases.push_back({"leftTorpedo" + std::to_string(f), [f, &s](Game& g) { DrawSprite(g, 5 + f * 81, 4 + f, 8, s.leftTorpedo[f].data()); }});
    cases.push_back({"rightTorpedo" + std::to_string(f), [f, &s](Game& g) { DrawSprite(g, 300 + f, 395, 8, s.rightTorpedo[f].data()); }});
    cases.push_back({"explosion" + std::to_string(f), [f, &s](Game& g) { DrawSprite(g, 2 + f * 3, 2, 8, s.explosion[f].data()); }});
  }
  for (int c = 1; c < 128; ++c)
    if (c != 0x0A && c != 0x0D && c != glyph::HalfBlank && c != ' ')
      cases.push_back({"glyph" + std::to_string(c), [c, &s](Game& g) { DrawSprite(g, 17 + c * 5, 30 + c * 3, 16, s.font[c].data()); }});
  cases.push_back({"stringWrapping", [](Game& g) { DrawText(g, 600, 392, "Wrap around the corner\r\nand down"); }});
  cases.push_back({"keyScreen", [](Game& g) { DrawKeyScreen(g); }});
  cases.push_back({"instructionScreen", [](Game& g) { DrawInstructionScreen(g); }});
  cases.push_back({"titleGlyphs", [](Game& g) { PlaceTitleGlyphs(g); }});
  cases.push_back({"decimal", [](Game& g) { DrawDecimal(g, 300, 200, 65535); }});
  return cases;
}

class DrawTwice : public GameTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTwice, LeavesVideoMemoryAsBefore) {
  FillVideo();
  const std::vector<uint8_t> before = g.video.bytes();
  GetParam().draw(g);
  EXPECT_NE(g.video.bytes(), before) << "the first drawing must change the screen";
  GetParam().draw(g);
  EXPECT_EQ(g.video.bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(All, DrawTwice, ::testing::ValuesIn(DrawCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameTest, ObjectDrawingFlipsTheDrawnBit) {
  DuelObject& s = g.objects[kRightShip];
  s.drawnX = 200, s.drawnY = 100, s.drawnHeading = 72;
  DrawObjectIfNotDrawn(g, kRightShip);
  EXPECT_EQ(s.drawn, 1);
  auto once = g.video.bytes();
  DrawObjectIfNotDrawn(g, kRightShip);  // already drawn: nothing
  EXPECT_EQ(g.video.bytes(), once);
  EraseObjectIfDrawn(g, kRightShip);
  EXPECT_EQ(s.drawn, 0);
  for (uint8_t b : g.video.bytes()) ASSERT_EQ(b, 0);
}

TEST(SpriteFrames, FollowTheHeading) {
  EXPECT_EQ(ShipFrame(0), 0);
  EXPECT_EQ(ShipFrame(7), 0);
  EXPECT_EQ(ShipFrame(8), 1);
  EXPECT_EQ(ShipFrame(128), 8);
  EXPECT_EQ(ShipFrame(248), 0);
  EXPECT_EQ(TorpedoFrame(15), 0);
  EXPECT_EQ(TorpedoFrame(16), 1);
  EXPECT_EQ(TorpedoFrame(240), 0);
}

bool Lit(const Sprite16& s, int col, int row) { return s[row] & (0x8000 >> col); }

TEST(SpriteFrames, ShipBarrelPointsAlongTheHeading) {
  // The sprite's centre pixel is column 8, row 8; frame 0 points right, 4 down, 8 left, 12 up.
  const SpriteSets& s = Sprites();
  // Columns and rows on the barrel's path, clear of the hub, rim, hull and pods.
  struct Probe {
    const std::array<Sprite16, 16>* set;
    int ahead;  // pixels from the centre
    int below;  // rows from the centre
  };
  for (Probe p : {Probe{&s.leftShip, 3, 3}, Probe{&s.rightShip, 6, 6}}) {
    const auto& set = *p.set;
    EXPECT_TRUE(Lit(set[0], 8 + p.ahead, 8));
    EXPECT_FALSE(Lit(set[8], 8 + p.ahead, 8));
    EXPECT_TRUE(Lit(set[8], 8 - p.ahead, 8));
    EXPECT_TRUE(Lit(set[4], 8, 8 + p.below));
    EXPECT_FALSE(Lit(set[12], 8, 8 + p.below));
    EXPECT_TRUE(Lit(set[12], 8, 8 - p.below));
  }
  // The left ship is a round saucer: every frame has the same rim.
  EXPECT_EQ(s.leftShip[3][2], s.leftShip[11][2]);
}

TEST(SpriteFrames, OnlyControlCodesAndBlanksHaveEmptyGlyphs) {
  for (int c = 0; c < 128; ++c) {
    bool empty = true;
    for (uint16_t row : Sprites().font[c]) empty &= row == 0;
    bool expected = c == 0 || c == 0x0A || c == 0x0D || c == 0x1F || c == ' ';
    EXPECT_EQ(empty, expected) << c;
  }
}

TEST_F(GameTest, PlanetIsWrittenOverWhatWasThere) {
  FillVideo();
  const auto before = g.video.bytes();
  DrawPlanet(g, 319, 199, 17);  // frame 1
  const PlanetFrame& p = Sprites().planet[1];
  // Its 32 x 32 picture lies around the centre it is drawn at, x 303-334,
  // and the pixels that share its edge bytes keep what they were.
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c)
      ASSERT_EQ(g.video.pixel(303 + c, 183 + r), bool(p[r * 2 + c / 16] & (0x8000 >> (c % 16)))) << c << "," << r;
    for (int x : {296, 297, 298, 299, 300, 301, 302, 335})
      ASSERT_EQ(g.video.pixel(x, 183 + r), bool(before[rowOffset[183 + r] + x / 8] & (0x80 >> (x % 8)))) << x << "," << r;
  }
  EXPECT_NE(Sprites().planet[15], Sprites().planet[0]);
}

TEST_F(GameTest, TheGlobeLiesWhereThePlanetIsTouched) {
  // The contact zone and the phaser's stop are |x - 319| < 16 and
  // |y - 199| < 16 around the middle of the field; the drawn globe is centred
  // there too, in every frame.
  for (int frame = 0; frame < 16; ++frame) {
    g.video = VideoMemory(VideoMemory::kFullSize);
    DrawPlanet(g, 319, 199, frame);
    int left = 640, right = -1, top = 400, bottom = -1;
    for (int y = 150; y < 250; ++y)
      for (int x = 260; x < 380; ++x) {
        if (!g.video.pixel(x, y)) continue;
        ASSERT_LT(std::abs(x - 319), 16) << frame << ": " << x << "," << y;
        ASSERT_LT(std::abs(y - 199), 16) << frame << ": " << x << "," << y;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (frame >= 9 && frame <= 14) {  // the moon is behind the globe: the globe alone
      EXPECT_NEAR((left + right) / 2.0, 319, 0.5) << frame;
      EXPECT_NEAR((top + bottom) / 2.0, 199, 0.5) << frame;
    }
  }
}

TEST_F(GameTest, PlanetFrameCounterWrapsFrom15To0) {
  g.planetFrame = 15;
  TurnPlanet(g, 592, 24);
  EXPECT_EQ(g.planetFrame, 16);
  auto shown = g.video.bytes();
  DrawPlanet(g, 592, 24, 0);
  EXPECT_EQ(g.video.bytes(), shown);
}

// --- status bars -------------------------------------------------------------

struct BarCase {
  const char* name;
  bool left;
  int8_t value;
  int firstColumn;             // the lowest byte column written
  std::vector<uint8_t> bytes;  // from firstColumn upwards
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }


std::vector<uint8_t> Repeat(uint8_t b, int n) { return std::vector<uint8_t>(size_t(n), b); }
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class StatusBars : public GameTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(StatusBars, WriteTheirWordsAndNothingElse) {
  const BarCase& c = GetParam();
  for (int col = 0; col < 80; ++col) g.video.write(rowOffset[384] + col, 0xAA), g.video.write(rowOffset[368] + col, 0x55);
  DuelObject& ship = g.objects[c.left ? kLeftShip : kRightShip];
  DuelObject& other = g.objects[c.left ? kRightShip : kLeftShip];
  ship.energy = c.value;
  ship.shields = -1;  // untouched
  other.energy = other.shields = -1;
  DrawStatusBars(g);
  for (int col = 0; col < 80; ++col) {
    int i = col - c.firstColumn;
    uint8_t expected = (i >= 0 && i < int(c.bytes.size())) ? c.bytes[size_t(i)] : 0xAA;
    EXPECT_EQ(g.video.read(rowOffset[384] + col), expected) << "column " << col;
    EXPECT_EQ(g.video.read(rowOffset[368] + col), 0x55) << "column " << col;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusBars,
    ::testing::Values(
        // Left: from byte column 3 (x = 24) rightwards.
        BarCase{"left0", true, 0, 3, Repeat(0, 4)},
        BarCase{"left15", true, 15, 3, {0xFF, 0xFE, 0, 0}},
        BarCase{"left16", true, 16, 3, Join({Repeat(0xFF, 2), Repeat(0, 4)})},
        BarCase{"left127", true, 127, 3, Join({Repeat(0xFF, 14), {0xFF, 0xFE}, Repeat(0, 2)})},
        // Right: the first word at byte columns 75-76 (ending at x = 615), leftwards.
        BarCase{"right0", false, 0, 73, Repeat(0, 4)},
        BarCase{"right15", false, 15, 73, {0, 0, 0x7F, 0xFF}},
        BarCase{"right16", false, 16, 71, Join({Repeat(0, 4), Repeat(0xFF, 2)})},
        BarCase{"right127", false, 127, 59, Join({Repeat(0, 2), {0x7F, 0xFF}, Repeat(0xFF, 14)})},
        BarCase{"negativeUntouched", true, -3, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTest, BarsSitOnTheirRows) {
  g.objects[kLeftShip].shields = 20;
  g.objects[kLeftShip].energy = 5;
  g.objects[kRightShip].shields = 3;
  g.objects[kRightShip].energy = 40;
  DrawStatusBars(g);
  auto count = [&](int row, int from, int to) {
    int n = 0;
    for (int x = from; x <= to; ++x) n += g.video.pixel(x, row);
    return n;
  };
  EXPECT_EQ(count(368, 24, 43), 20);
  EXPECT_EQ(count(368, 0, 319), 20);
  EXPECT_EQ(count(384, 24, 28), 5);
  EXPECT_EQ(count(368, 613, 615), 3);
  EXPECT_EQ(count(368, 320, 639), 3);
  EXPECT_EQ(count(384, 576, 615), 40);
}

TEST_F(GameTest, StatusLettersToggle) {
  ToggleStatusLetter(g, RightShieldLetter);
  EXPECT_TRUE(StatusLetterShown(g, RightShieldLetter));
  EXPECT_FALSE(StatusLetterShown(g, LeftShieldLetter));
  bool any = false;
  for (int x = 622; x < 638; ++x)
    for (int y = 360; y < 376; ++y) any |= g.video.pixel(x, y);
  EXPECT_TRUE(any);
  ToggleStatusLetter(g, RightShieldLetter);
  EXPECT_FALSE(StatusLetterShown(g, RightShieldLetter));
  for (uint8_t b : g.video.bytes()) ASSERT_EQ(b, 0);
}

}  // namespace
}  // namespace starduel
