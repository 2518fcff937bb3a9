// The real program run headless with timed key scripts: the title page, a
// game started and left, the pause, and Ctrl-C.
#include <gtest/gtest.h>

#include "platform/font_data.h"
#include "platform/png.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::CountLines;
using testing::IndexOf;
using testing::RunProgram;

const std::string kTitleLine = "text 0 48 3 \"                     C O M E T    R A I D E R S    I I \"";
const std::string kHighScoreLabel = "text 552 16 3 \"high score\"";

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  bool lit(int x, int y) const { return rgb[size_t(y) * width + x] == 0xFFFFFF; }
};

Picture Load(const std::string& path) {
  Picture p;
  EXPECT_TRUE(platform::readPng(path, p.width, p.height, p.rgb)) << path;
  return p;
}

// True when the picture shows the byte at a pixel row and byte column.
bool ShowsByte(const Picture& p, int y, int column, uint8_t bits) {
  for (int i = 0; i < 8; ++i)
    if (p.lit(column * 8 + i, y) != bool(bits & (0x80 >> i))) return false;
  return true;
}

bool ShowsCharacter(const Picture& p, int row, int column, uint8_t ch) {
  for (int i = 0; i < 8; ++i)
    if (!ShowsByte(p, row * 8 + i, column, platform::fontdata::kBitmap8x8[ch][i])) return false;
  return true;
}

TEST(Program, TitlePageShowsItsTextAndTheHighScore) {
  auto run = RunProgram("wait 20 Ctrl-C wait 10");
  EXPECT_EQ(run.exitCode, 0);
  const std::vector<std::string> expected = {
      kHighScoreLabel,
      kTitleLine,
      "text 0 56 3 \"" + std::string(59, ' ') + "\"",
      "text 0 80 3 \"                  --------------Ship Controls-----------------\"",
      "text 0 96 3 \"                      CURSOR UP/DOWN    - SHIP UP/DOWN \"",
      "text 0 104 3 \"                      CURSOR LEFT/RIGHT - SHIP LEFT/RIGHT \"",
      "text 0 112 3 \"                      SPACE             - FIRE MISSILE \"",
      "text 0 136 3 \"                  --------------Game Controls------------------\"",
      "text 0 152 3 \"                      RETURN            - GAME START\"",
      "text 0 160 3 \"                      SCROLL LOCK       - PAUSE/CONTINUE\"",
      "text 0 168 3 \"                      Q                 - QUIET (SOUND ON/OFF)\"",
      "text 0 176 3 \"                      ESC               - GAME END\"",
      "text 512 2 15 \"0\"",   // the high score
      "text 608 8 3 \"   \"",  // its initials, blank at start-up
      "text 0 2 15 \"0\"",     // the score of the last game
      "key Ctrl-C",
      "exit 0",
  };
  EXPECT_EQ(run.trace, expected);

  Picture p = Load(run.screenshot);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 200);
  EXPECT_TRUE(ShowsCharacter(p, 6, 21, 'C'));
  EXPECT_TRUE(ShowsCharacter(p, 2, 69, 'h'));
  EXPECT_TRUE(ShowsCharacter(p, 22, 22, 'E'));
  for (int row = 0; row < 13; ++row) {  // the digit 0 of the high score
    EXPECT_TRUE(ShowsByte(p, 2 + row, 64, kDigitSprites[0].rows[2 * row]));
    EXPECT_TRUE(ShowsByte(p, 2 + row, 65, kDigitSprites[0].rows[2 * row + 1]));
  }
}

TEST(Program, ReturnStartsAGameAndEscGoesBackToTheTitle) {
  const std::string shot = testing::TempPath("game.png");
  auto run = RunProgram("wait 5 Enter wait 100 shot " + shot + " Esc wait 50 Ctrl-C wait 10");
  EXPECT_EQ(run.exitCode, 0);
  const int start = IndexOf(run.trace, "key Enter");
  ASSERT_GE(start, 0);
  // The game's screen: score, high score and initials, and no title.
  EXPECT_EQ(run.trace[start + 1], "text 0 2 15 \"0\"");
  EXPECT_EQ(run.trace[start + 2], "text 512 2 15 \"0\"");
  EXPECT_EQ(run.trace[start + 3], "text 608 8 3 \"   \"");
  // Esc: the title page again, with that game's score.
  const int title = IndexOf(run.trace, kHighScoreLabel, start);
  ASSERT_GT(title, start);
  EXPECT_EQ(IndexOf(run.trace, kTitleLine, title), title + 1);
  EXPECT_EQ(IndexOf(run.trace, "text 0 2 15 \"0\"", title), title + 14);
  EXPECT_EQ(run.trace.back(), "exit 0");

  // Three reserve ships at the top of the game's screen.
  Picture p = Load(shot);
  for (int icon = 0; icon < 3; ++icon)
    for (int row = 0; row < 18; ++row)
      for (int b = 0; b < 6; ++b)
        ASSERT_TRUE(ShowsByte(p, row, 25 + 7 * icon + b, kShipSprite.rows[row * 6 + b])) << icon << "," << row;
  EXPECT_FALSE(ShowsCharacter(p, 6, 21, 'C'));  // the title is gone
}

TEST(Program, CtrlCDuringAGameIsIgnored) {
  auto run = RunProgram("Enter wait 50 Ctrl-C wait 200");
  EXPECT_EQ(run.exitCode, 3);  // the script ran out; the program did not end
  EXPECT_EQ(CountLines(run.trace, "key Ctrl-C"), 1);  // drained by the main loop
  EXPECT_EQ(CountLines(run.trace, "exit 3"), 1);
  EXPECT_EQ(CountLines(run.trace, kHighScoreLabel), 1);
}

TEST(Program, ScrollLockPausesAndEscWaitsForTheEndOfThePause) {
  // Esc pressed and released during the pause is not seen.
  auto paused = RunProgram("Enter wait 50 ScrollLock wait 20 Esc wait 100");
  EXPECT_EQ(paused.exitCode, 3);
  EXPECT_EQ(CountLines(paused.trace, kHighScoreLabel), 1);
  // Pressed again after the pause, it is.
  auto resumed = RunProgram("Enter wait 50 ScrollLock wait 20 Esc wait 20 ScrollLock wait 20 Esc wait 50 Ctrl-C wait 10");
  EXPECT_EQ(resumed.exitCode, 0);
  EXPECT_EQ(CountLines(resumed.trace, kHighScoreLabel), 2);
}

TEST(Program, F12StandsForScrollLock) {
  auto run = RunProgram("Enter wait 50 F12 wait 20 Esc wait 20 F12 wait 20 Esc wait 50 Ctrl-C wait 10");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.trace, kHighScoreLabel), 2);
  const int first = IndexOf(run.trace, "key Enter");
  const int back = IndexOf(run.trace, kHighScoreLabel, first);
  EXPECT_GT(back, first);
}

TEST(Program, RefusesAnUnknownAdapterAndScriptToken) {
  EXPECT_EQ(RunProgram("wait 10", "--adapter cga").exitCode, 2);
  EXPECT_EQ(RunProgram("Enter wiat 10").exitCode, 2);
}

}  // namespace
}  // namespace cometraiders
