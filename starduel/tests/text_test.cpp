// Texts: the pen, the line wrap at x = 640, the carriage return, the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "starduel/drawing.h"
#include "starduel/sprites.h"
#include "starduel/text.h"

namespace starduel {
namespace {

// The same glyphs drawn one by one at the given pens.
void DrawGlyphs(Game& g, std::initializer_list<std::pair<char, Pen>> glyphs) {
  // Draws the reference glyphs directly with DrawSprite so that DrawText's result can be compared
  // byte for byte.
  for (auto [c, pen] : glyphs) DrawSprite(g, pen.x, pen.y, 16, Sprites().font[uint8_t(c)].data());
}

// A second machine whose Game `expected` receives only the reference glyphs.
class TextTest : public GameTest {
 protected:
  platform::Machine reference{StarduelInfo(), UnscriptedOptions(), host};
  Game expected{reference};
};

// A is drawn at 100 and B at 110; the space moves the pen to 130 without drawing, C is drawn at
// 130, and the pen ends at 140.
TEST_F(TextTest, PenMovesTenPixelsACharacter) {
  Pen end = DrawText(g, 100, 50, "AB C");
  EXPECT_EQ(end.x, 140);
  EXPECT_EQ(end.y, 50);
  DrawGlyphs(expected, {{'A', {100, 50}}, {'B', {110, 50}}, {'C', {130, 50}}});
  EXPECT_EQ(g.video.bytes(), expected.video.bytes());
}

TEST_F(TextTest, PassingX640ContinuesOnTheNextLine) {
  Pen end = DrawText(g, 620, 100, "ABCD");
  // A at 620, B at 630, then the pen reaches 640: C at 0 on the next line.
  EXPECT_EQ(end.x, 20);
  EXPECT_EQ(end.y, 116);
  DrawGlyphs(expected, {{'A', {620, 100}}, {'B', {630, 100}}, {'C', {0, 116}}, {'D', {10, 116}}});
  EXPECT_EQ(g.video.bytes(), expected.video.bytes());
}

TEST_F(TextTest, WrapKeepsTheOverhang) {
  Pen end = DrawText(g, 635, 60, "A\x1F" "B");
  // A at 635 takes the pen to 645 -> 5 on the next line; the half blank to 10.
  EXPECT_EQ(end.x, 20);
  EXPECT_EQ(end.y, 76);
  DrawGlyphs(expected, {{'A', {635, 60}}, {'B', {10, 76}}});
  EXPECT_EQ(g.video.bytes(), expected.video.bytes());
}

// 392 + 16 = 408 passes the screen height and is brought back to 8, so B is drawn at the top.
TEST_F(TextTest, WrapBelowTheLastLineReturnsToTheTop) {
  Pen end = DrawText(g, 630, 392, "AB");
  EXPECT_EQ(end.x, 10);
  EXPECT_EQ(end.y, 8);
  DrawGlyphs(expected, {{'A', {630, 392}}, {'B', {0, 8}}});
  EXPECT_EQ(g.video.bytes(), expected.video.bytes());
}

// C lands at (10, 50) because \r keeps y; \n moves D down to 66 while keeping x at 20; \r\n puts E
// at (10, 82).
TEST_F(TextTest, CarriageReturnSetsXToTenAndLineFeedMovesDown) {
  Pen end = DrawText(g, 300, 50, "AB\rC\nD\r\nE");
  EXPECT_EQ(end.x, 20);
  EXPECT_EQ(end.y, 82);
  DrawGlyphs(expected, {{'A', {300, 50}}, {'B', {310, 50}}, {'C', {10, 50}}, {'D', {20, 66}}, {'E', {10, 82}}});
  EXPECT_EQ(g.video.bytes(), expected.video.bytes());
}

TEST_F(TextTest, ZeroEndsTheString) {
  // The embedded 0 stops the text after "AB", so the pen ends at 10 + 20 = 30.
  Pen end = DrawText(g, 10, 20, std::string_view("AB\0CD", 5));
  EXPECT_EQ(end.x, 30);
}

// The pen moves 10 pixels per digit: "0" and "7" take 10, "1000" takes 40 and "65535" takes 50.
TEST_F(TextTest, DecimalHasNoLeadingZeros) {
  EXPECT_EQ(DrawDecimal(g, 0, 20, 0).x, 10);
  EXPECT_EQ(DrawDecimal(g, 0, 40, 7).x, 10);
  EXPECT_EQ(DrawDecimal(g, 0, 60, 1000).x, 40);
  EXPECT_EQ(DrawDecimal(g, 0, 80, 65535).x, 50);
}

TEST(GlyphText, BoxCharactersAndHalfBlankBecomeGlyphCodes) {
  EXPECT_EQ(GlyphText("╔═╦╗║½A╠╬╣╚╩╝"),
            std::string("\x19\x1D\x1B\x16\x15\x1F" "A" "\x1C\x1E\x14\x18\x1A\x17"));
  EXPECT_EQ(TraceCharacter(0x19), "╔");
  EXPECT_EQ(TraceCharacter('q'), "q");
  EXPECT_EQ(TraceCharacter(0x03), "③");
}

// Each run is traced at pen - 8: "AB" at (612, 92), the wrapped "CD" at (0 - 8, 116 - 8), "X" at
// (292, 42), and the run after \r\n at (2, 58), with the half blank written as U+2002.
TEST(TextTrace, EachLineIsTracedAtItsTopLeftPixel) {
  std::string path = ::testing::TempDir() + "starduel_text_trace.txt";
  platform::Host host;
  platform::Machine m(StarduelInfo(), UnscriptedOptions(), host);
  ASSERT_TRUE(m.trace().open(path));
  Game g(m);
  DrawText(g, 620, 100, "ABCD");
  DrawText(g, 300, 50, "X\r\nY=\x1F" "1");
  m.trace().flush();
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(),
            "text 612 92 15 \"AB\"\n"
            "text -8 108 15 \"CD\"\n"
            "text 292 42 15 \"X\"\n"
            "text 2 58 15 \"Y=\u20021\"\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace starduel
