// The real program run headless with timed key scripts: the title page, a
// game started and left, the pause, and Ctrl-C.
#include <gtest/gtest.h>

#include "platform/font_data.h"
#include "platform/test_support/png_reader.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::CountLines;
using testing::IndexOf;
using testing::kHighScoreLabel;
using testing::kTitleLine;
using testing::RunProgram;
using testing::TitleRecordTrace;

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
  std::vector<std::string> expected = TitleRecordTrace();
  expected.insert(expected.end(), {
      "text 512 2 15 \"0\"",   // the high score
      "text 608 8 3 \"   \"",  // its initials, blank at start-up
      "text 0 2 15 \"0\"",     // the score of the last game
      "key Ctrl-C",
      "exit 0",
  });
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
  // The first ship's descent from its icon takes 240 ticks, during which the
  // game stands still; Esc comes after it.
  auto run = RunProgram("wait 5 Enter wait 400 shot " + shot + " Esc wait 50 Ctrl-C wait 10");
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

  // Two reserve ships at the top of the game's screen; the third has come
  // down from its icon into play.
  Picture p = Load(shot);
  for (int icon = 0; icon < 2; ++icon)
    for (int row = 0; row < 18; ++row)
      for (int b = 0; b < 6; ++b)
        ASSERT_TRUE(ShowsByte(p, row, 25 + 7 * icon + b, kShipSprite.rows[row * 6 + b])) << icon << "," << row;
  for (int row = 0; row < 16; ++row)
    for (int b = 0; b < 6; ++b) {
      ASSERT_TRUE(ShowsByte(p, row, 39 + b, 0)) << row;
      ASSERT_TRUE(ShowsByte(p, 16 + row, 39 + b, kShipSprite.rows[row * 6 + b])) << row;  // frames differ below
    }
  // The formation's top left attacker and the first bunker.
  for (int b = 0; b < 6; ++b) {
    EXPECT_TRUE(ShowsByte(p, 36 + 5, 10 + b, kAttackerSprites[0][0].rows[5 * 6 + b]) ||
                ShowsByte(p, 36 + 5, 10 + b, kAttackerSprites[0][1].rows[5 * 6 + b]) ||
                ShowsByte(p, 37 + 5, 10 + b, kAttackerSprites[0][0].rows[5 * 6 + b]) ||
                ShowsByte(p, 37 + 5, 10 + b, kAttackerSprites[0][1].rows[5 * 6 + b]));
    EXPECT_TRUE(ShowsByte(p, 160 + 3, 12 + b, kBunkerSprite.rows[3 * 6 + b]));
  }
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
  auto paused = RunProgram("Enter wait 400 ScrollLock wait 20 Esc wait 100");
  EXPECT_EQ(paused.exitCode, 3);
  EXPECT_EQ(CountLines(paused.trace, kHighScoreLabel), 1);
  // Pressed again after the pause, it is.
  auto resumed = RunProgram("Enter wait 400 ScrollLock wait 20 Esc wait 20 ScrollLock wait 20 Esc wait 50 Ctrl-C wait 10");
  EXPECT_EQ(resumed.exitCode, 0);
  EXPECT_EQ(CountLines(resumed.trace, kHighScoreLabel), 2);
}

TEST(Program, APauseKeyOnTheTitlePageDoesNotPauseTheNextGame) {
  // Esc is not seen during a pause: it reaches the title page only when the
  // game runs.
  for (const char* key : {"ScrollLock", "F12"}) {
    auto run = RunProgram(std::string("wait 5 ") + key + " wait 5 Enter wait 400 Esc wait 50 Ctrl-C wait 10");
    EXPECT_EQ(run.exitCode, 0) << key;
    EXPECT_EQ(CountLines(run.trace, kHighScoreLabel), 2) << key;
  }
}

TEST(Program, F12StandsForScrollLock) {
  auto run = RunProgram("Enter wait 400 F12 wait 20 Esc wait 20 F12 wait 20 Esc wait 50 Ctrl-C wait 10");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountLines(run.trace, kHighScoreLabel), 2);
  const int first = IndexOf(run.trace, "key Enter");
  const int back = IndexOf(run.trace, kHighScoreLabel, first);
  EXPECT_GT(back, first);
}

// A game played from the keyboard: the ship flies round the formation to the
// bottom, fires while moving right, then flies up into the formation; the
// next two ships are flown down into it.
std::string PlayedGameScript() {
  std::string script = "wait 5 Enter wait 300\n"
                       "down Left wait 1250 up Left down Down wait 2600 up Down\n";
  for (int i = 0; i < 20; ++i) script += "down Right wait 90 up Right Space wait 250\n";
  script += "down Up wait 2500 up Up\n"
            "wait 1500 down Down wait 5000 up Down\n"
            "wait 3000 \"ACE\" Enter wait 100 Ctrl-C wait 10\n";
  return script;
}

int ScoreOf(const std::string& line) {
  const std::string prefix = "text 0 2 15 \"";
  if (line.rfind(prefix, 0) != 0) return -1;
  return std::stoi(line.substr(prefix.size()));
}

TEST(Program, APlayedGameScoresLosesItsShipsAndSetsTheHighScore) {
  auto run = RunProgram(PlayedGameScript());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_GE(CountLines(run.trace, "tone 1193 3"), 3);  // missiles launched
  // The score rises while the game goes on.
  const int over = IndexOf(run.trace, "text 0 16 3 \"Congratulations!!!\"");
  ASSERT_GT(over, 0);
  int last = 0, rises = 0;
  for (int i = 0; i < over; ++i) {
    const int score = ScoreOf(run.trace[i]);
    if (score < 0) continue;
    EXPECT_GE(score, last);
    rises += score > last;
    last = score;
  }
  EXPECT_GE(rises, 5);
  EXPECT_EQ(last % 5, 0);
  const std::string shown = std::to_string(last);
  // The initials, then the title page with the new high score.
  const int entered = IndexOf(run.trace, "key Enter", over);
  ASSERT_GT(entered, over);
  EXPECT_LT(over, IndexOf(run.trace, "key A", over));
  EXPECT_LT(IndexOf(run.trace, "key E", over), entered);
  const int title = IndexOf(run.trace, kHighScoreLabel, entered);
  ASSERT_GT(title, entered);
  EXPECT_EQ(run.trace[title + 12], "text 512 2 15 \"" + shown + "\"");
  EXPECT_EQ(run.trace[title + 13], "text 608 8 3 \"ACE\"");
  EXPECT_EQ(run.trace[title + 14], "text 0 2 15 \"" + shown + "\"");
  EXPECT_EQ(run.trace[title + 15], "key Ctrl-C");
  Picture p = Load(run.screenshot);
  EXPECT_TRUE(ShowsCharacter(p, 1, 76, 'A'));
  EXPECT_TRUE(ShowsCharacter(p, 1, 77, 'C'));
  EXPECT_TRUE(ShowsCharacter(p, 1, 78, 'E'));
}

// The last ships die while the player steers: the held arrow keys repeat
// (every 30 ticks, as a keyboard's auto-repeat does) into the initials entry,
// some number of times. Keys without a character are not initials: "ABC"
// typed after them is ABC however many came.
TEST(Program, ArrowKeysHeldAsTheGameEndsAreNoInitials) {
  for (int repeats : {300, 301, 302}) {
    std::string script = "wait 5 Enter wait 300\n"
                         "down Up wait 2500 up Up wait 1500\n";
    for (int i = 0; i < repeats; ++i) script += i % 2 ? "down Down wait 30\n" : "down Left wait 30\n";
    script += "up Down up Left \"ABC\" Enter wait 100 Ctrl-C wait 10\n";
    auto run = RunProgram(script);
    ASSERT_EQ(run.exitCode, 0) << repeats;
    const int over = IndexOf(run.trace, "text 0 16 3 \"Congratulations!!!\"");
    ASSERT_GT(over, 0) << "the game ended while the keys were held";
    const int title = IndexOf(run.trace, kHighScoreLabel, over);
    ASSERT_GT(title, over);
    EXPECT_EQ(run.trace[title + 13], "text 608 8 3 \"ABC\"") << repeats << " repeats";
    Picture p = Load(run.screenshot);
    EXPECT_TRUE(ShowsCharacter(p, 1, 76, 'A')) << repeats;
    EXPECT_TRUE(ShowsCharacter(p, 1, 77, 'B')) << repeats;
    EXPECT_TRUE(ShowsCharacter(p, 1, 78, 'C')) << repeats;
  }
}

TEST(Program, EscLeavesWithoutAHighScoreAndTheTitleShowsTheScore) {
  std::string script = "wait 5 Enter wait 300\n"
                       "down Left wait 1250 up Left down Down wait 2600 up Down\n";
  for (int i = 0; i < 20; ++i) script += "down Right wait 90 up Right Space wait 250\n";
  script += "wait 100 down Esc wait 300 up Esc wait 100 Ctrl-C wait 10\n";  // held: the game may be standing still
  auto run = RunProgram(script);
  ASSERT_EQ(run.exitCode, 0);
  const int start = IndexOf(run.trace, "key Enter");
  const int title = IndexOf(run.trace, kHighScoreLabel, start);
  ASSERT_GT(title, start);
  int last = 0;
  for (int i = start; i < title; ++i) last = std::max(last, ScoreOf(run.trace[i]));
  ASSERT_GT(last, 0);
  EXPECT_EQ(IndexOf(run.trace, "key Esc", start), IndexOf(run.trace, "key Ctrl-C", title) - 1);  // read by the title page
  EXPECT_EQ(run.trace[title + 12], "text 512 2 15 \"0\"");  // no high-score check
  EXPECT_EQ(run.trace[title + 13], "text 608 8 3 \"   \"");
  EXPECT_EQ(run.trace[title + 14], "text 0 2 15 \"" + std::to_string(last) + "\"");
  EXPECT_EQ(CountLines(run.trace, "text 0 16 3 \"Congratulations!!!\""), 0);
}

TEST(Program, NothingMovesDuringThePauseAndNoTimerGainsTime) {
  const std::string a = testing::TempPath("a.png"), b = testing::TempPath("b.png"),
                    moved = testing::TempPath("moved.png"), paused = testing::TempPath("paused.png");
  auto run = RunProgram("wait 5 Enter wait 400 down Left wait 100 ScrollLock wait 10 shot " + a + " wait 2000 shot " +
                        b + " ScrollLock wait 100 shot " + paused + " wait 10");
  EXPECT_EQ(run.exitCode, 3);
  auto straight = RunProgram("wait 5 Enter wait 400 down Left wait 204 shot " + moved + " wait 10");
  EXPECT_EQ(Load(a).rgb, Load(b).rgb);  // the ship stands while Left is held
  EXPECT_NE(Load(b).rgb, Load(paused).rgb);  // and moves on afterwards
  EXPECT_EQ(Load(paused).rgb, Load(moved).rgb);  // as far as without the pause
}

TEST(Program, RefusesAnUnknownAdapterAndScriptToken) {
  EXPECT_EQ(RunProgram("wait 10", "--adapter cga").exitCode, 2);
  EXPECT_EQ(RunProgram("Enter wiat 10").exitCode, 2);
}

TEST(Program, SeedsGiveDifferentButRepeatableGames) {
  // The ship flies down beside the formation and fires while the bombs fall;
  // where they fall and when is random. The script ends in the game, whose
  // picture is the final screenshot.
  std::string script = "wait 5 Enter wait 300 down Left wait 1250 up Left down Down wait 2600 up Down\n";
  for (int i = 0; i < 6; ++i) script += "down Right wait 90 up Right Space wait 250\n";
  auto picture = [&](const std::string& options) {
    auto run = RunProgram(script, options);
    EXPECT_EQ(run.exitCode, 3) << options;
    return Load(run.screenshot).rgb;
  };
  const auto one = picture("--seed 1");
  EXPECT_EQ(picture("--seed 1"), one);
  EXPECT_NE(picture("--seed 2"), one);
  EXPECT_NE(picture("--seed 3"), one);
  EXPECT_NE(picture(""), one);  // the default, 0
}

TEST(Program, HelpSaysWhatTheSeedSets) {
  const std::string out = testing::TempPath("help.txt");
  ASSERT_EQ(std::system((std::string(COMETRAIDERS_PATH) + " --help > " + out).c_str()), 0);
  const std::string help = platform::readWholeFile(out);
  EXPECT_NE(help.find("--seed N           the free-running count a game takes its random numbers from"), std::string::npos)
      << help;
}

}  // namespace
}  // namespace cometraiders
