// The title page, the pause and the end of a game with the initials entry,
// driven in-process by timed key scripts on a headless machine.
#include <gtest/gtest.h>

#include "cometraiders/game_loop.h"
#include "cometraiders/game_over.h"
#include "cometraiders/sound.h"
#include "cometraiders/title_page.h"
#include "platform/font_data.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;
using testing::CountLines;

std::string Initials(const Raiders& g) { return std::string(g.highScoreInitials, g.highScoreInitials + 3); }

TEST(TitlePage, IgnoresOtherKeysUntilReturn) {
  Bench b("a Esc Left Enter wait 10");
  EXPECT_EQ(ShowTitlePage(*b.g), TitleChoice::StartGame);
  EXPECT_FALSE(b.machine.keyAvailable());
}

TEST(TitlePage, CtrlCEndsTheProgram) {
  Bench b("x Ctrl-C Enter wait 10", true);
  EXPECT_EQ(ShowTitlePage(*b.g), TitleChoice::EndProgram);
  const auto trace = b.Trace();
  EXPECT_EQ(CountLines(trace, "key x"), 1);
  EXPECT_EQ(CountLines(trace, "key Ctrl-C"), 1);
  EXPECT_EQ(CountLines(trace, "key Enter"), 0);
}

// The game-over wait is 500 ticks: the scripts type ahead into the BIOS buffer
// and last beyond it.
struct InitialsCase {
  const char* name;
  const char* typed;
  const char* initials;
};
void PrintTo(const InitialsCase& c, std::ostream* os) { *os << c.name; }

class InitialsTest : public ::testing::TestWithParam<InitialsCase> {};

TEST_P(InitialsTest, ZeroPointsStillAskForInitials) {
  const InitialsCase& c = GetParam();
  Bench b(std::string(c.typed) + " wait 1000", true);
  Raiders& g = *b.g;
  const uint64_t start = b.machine.tickCount();
  GameOver(g);  // a first game with 0 points: 0 >= 0
  EXPECT_GE(b.machine.tickCount() - start, 500u);
  EXPECT_EQ(Initials(g), c.initials);
  EXPECT_EQ(g.highScore, 0);
  const auto trace = b.Trace();
  EXPECT_EQ(CountLines(trace, "text 0 16 3 \"Congratulations!!!\""), 1);
  EXPECT_EQ(CountLines(trace, "text 0 24 3 \"You are the new hi-scorer.\""), 1);
  EXPECT_EQ(CountLines(trace, "text 0 32 3 \"Enter your initials, then press the RETURN key.\""), 1);
  EXPECT_EQ(CountLines(trace, "text 608 8 3 \"" + std::string(c.initials) + "\""), 1);  // drawn at the end
  // The congratulation is erased again.
  for (int y = 16; y < 40; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_EQ(g.video[ScreenAddress(y, x)], 0) << y << "," << x;
  for (int i = 0; i < 3; ++i)
    for (int row = 0; row < 8; ++row)
      ASSERT_EQ(g.video[ScreenAddress(8 + row, 76 + i)], platform::fontdata::kBitmap8x8[uint8_t(c.initials[i])][row]);
  EXPECT_FALSE(b.machine.keyAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InitialsTest,
    ::testing::Values(InitialsCase{"ThreeThenReturn", "\"ABC\" Enter", "ABC"},
                      InitialsCase{"ReturnEarlyKeepsTheRest", "\"J\" Enter", "J  "},
                      InitialsCase{"FourthRestartsTheEntry", "\"ABCD\" Enter", "DBC"},
                      InitialsCase{"FourthAndMoreRestartAgain", "\"ABCDEFG\" Enter", "GEF"},
                      InitialsCase{"BackspaceAtTheFirstPositionDoesNothing", "Backspace \"XY\" Enter", "XY "},
                      InitialsCase{"BackspaceGoesBackOne", "\"AB\" Backspace \"C\" Enter", "AC "},
                      InitialsCase{"KeysWithoutACharacterAreNoInitials", "Left \"A\" Down F1 \"B\" Up \"C\" Enter", "ABC"},
                      InitialsCase{"NorDoTheyRestartTheEntry", "\"ABC\" Right Enter", "ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameOver, ALowerScoreLeavesTheHighScore) {
  Bench b("\"Z\" wait 1000", true);
  Raiders& g = *b.g;
  g.highScore = 10;
  g.score = 3;
  GameOver(g);
  EXPECT_EQ(g.highScore, 10);
  EXPECT_EQ(Initials(g), "   ");
  EXPECT_TRUE(b.machine.keyAvailable());  // nothing was read
  const auto trace = b.Trace();
  EXPECT_EQ(CountLines(trace, "text 0 2 15 \"15\""), 1);   // the score, redrawn
  EXPECT_EQ(CountLines(trace, "text 512 2 15 \"50\""), 1);  // the high score
  EXPECT_EQ(CountLines(trace, "text 0 16 3 \"Congratulations!!!\""), 0);
}

TEST(GameOver, AnEqualScoreTakesTheHighScore) {
  Bench b("\"ME\" Enter wait 1000");
  Raiders& g = *b.g;
  g.highScore = 7;
  g.score = 7;
  GameOver(g);
  EXPECT_EQ(Initials(g), "ME ");
}

TEST(PauseGame, NoTimerGainsTimeAndKeysAreDrained) {
  Bench b("wait 10 ScrollLock wait 100 \"xy\" wait 200 ScrollLock wait 100");
  Raiders& g = *b.g;
  b.machine.advance(kTimerDivisor * 11);
  ASSERT_TRUE(g.toggledKeys & keybit::ScrollLock);
  g.timers.ship = 30;
  g.timers.formation = -7;
  const CountdownTimers before = g.timers;
  const uint64_t start = b.machine.tickCount();
  PauseGame(g);
  EXPECT_GE(b.machine.tickCount() - start, 300u);
  EXPECT_EQ(g.timers.ship, 30);
  EXPECT_EQ(g.timers.formation, -7);
  EXPECT_EQ(g.timers.note, before.note);
  EXPECT_FALSE(g.toggledKeys & keybit::ScrollLock);
  EXPECT_FALSE(b.machine.keyAvailable());
}

// The Q and Scroll Lock switches flip on every press of their keys, but only
// what is done to them during a game counts: a game starts unpaused, with the
// sound as the player left it in the last game.
struct SwitchCase {
  const char* name;
  bool mutedInGame;    // Q pressed an odd number of times during the game
  const char* initials;  // typed as the game ends
  const char* title;     // typed on the title page
  bool muted;            // the next game's sound
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, KeysTypedBetweenGamesDoNotCarryIntoTheNext) {
  const SwitchCase& c = GetParam();
  // The game-over wait is 500 ticks; the title page's keys come after it.
  Bench b(std::string(c.initials) + " wait 700 " + c.title + " wait 100");
  Raiders& g = *b.g;
  StartGame(g);
  if (c.mutedInGame) {
    RaidersKeyboardInterrupt(g, 0x10);  // Q
    RaidersKeyboardInterrupt(g, 0x90);
  }
  GameOver(g);  // a first game: 0 points ask for the initials
  ASSERT_EQ(ShowTitlePage(g), TitleChoice::StartGame);
  StartGame(g);
  EXPECT_FALSE(g.toggledKeys & keybit::ScrollLock) << "the game would start paused";
  EXPECT_EQ(bool(g.toggledKeys & keybit::Q), c.muted);
  StartSequence(g, kLaunchSound);
  EXPECT_EQ(g.sound.playing, c.muted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchTest,
    ::testing::Values(SwitchCase{"QInTheInitials", false, "\"QZQ\" Enter", "Enter", false},
                      SwitchCase{"QOnTheTitlePage", false, "\"AB\" Enter", "Q Enter", false},
                      SwitchCase{"ScrollLockOnTheTitlePage", false, "\"AB\" Enter", "ScrollLock Enter", false},
                      SwitchCase{"F12OnTheTitlePage", false, "\"AB\" Enter", "F12 Enter", false},
                      SwitchCase{"ScrollLockInTheInitials", false, "\"A\" ScrollLock \"B\" Enter", "Enter", false},
                      SwitchCase{"MutedInTheGameStaysMuted", true, "\"AB\" Enter", "Enter", true},
                      SwitchCase{"MutedInTheGameAndQOutside", true, "\"QQQ\" Enter", "Q Enter", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cometraiders
