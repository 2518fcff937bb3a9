// Matches run headless: robots playing to the end, the warning tone, and the
// controls of both players reached through keypad, grey and substitute keys.
#include <gtest/gtest.h>

#include <regex>

#include "e2e_support.h"

namespace starduel::e2e {
namespace {

// The scores of every score line drawn, in order.
std::vector<std::pair<int, int>> ScoreLines(const std::string& trace) {
  std::vector<std::pair<int, int>> scores;
  std::regex line("text 192 344 15 \"(\\d+)\"\ntext 422 344 15 \" = \"\ntext 452 344 15 \"(\\d+)\"");
  for (auto it = std::sregex_iterator(trace.begin(), trace.end(), line); it != std::sregex_iterator(); ++it)
    scores.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
  return scores;
}

TEST(MatchE2E, RobotsPlayAMatchToTheEndAndTheWinnerScores) {
  // Both robots on; the match ends within 4000 ticks for this seed. Then a
  // second match is left with F1: the scores stay as they are.
  RunResult r = RunStarduel("robots", "wait 5 F3 F4 F2 wait 4000 F2 wait 20 F1 wait 20", "--seed 0");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(Count(r.trace, "text 2 376 15 \"E\""), 2);  // two matches started
  auto scores = ScoreLines(r.trace);
  ASSERT_GE(scores.size(), 4u);
  EXPECT_EQ(scores.front(), (std::pair<int, int>{0, 0}));
  std::pair<int, int> afterFirst{-1, -1};
  for (auto s : scores)
    if (s != std::pair<int, int>{0, 0}) {
      afterFirst = s;
      break;
    }
  EXPECT_EQ(afterFirst.first + afterFirst.second, 1) << "one ship was destroyed, its enemy scored";
  EXPECT_EQ(scores.back(), afterFirst);  // F1 in the second match did not score
}

TEST(MatchE2E, BothShieldsLowSoundTheWarningInTwoPitchesAndBlinkTheLetters) {
  // Two jumps each spend 16 units of energy; shields -> energy, one unit every
  // fourth tick until the energy is full, then leaves 15 shield units.
  RunResult r = RunStarduel("warning",
                            "F2 wait 5\n"
                            "down X down KP2 wait 2 up X up KP2 wait 80\n"
                            "down X down KP2 wait 2 up X up KP2 wait 80\n"
                            "down Z down KP1 wait 70 up Z up KP1 wait 150\n");
  EXPECT_EQ(r.code, 3);
  std::vector<std::string> warnings;
  std::regex tone("tone (1165|583) 440\n");
  for (auto it = std::sregex_iterator(r.trace.begin(), r.trace.end(), tone); it != std::sregex_iterator(); ++it)
    warnings.push_back((*it)[1]);
  ASSERT_GE(warnings.size(), 4u) << r.trace;
  for (size_t i = 1; i < warnings.size(); ++i) EXPECT_NE(warnings[i], warnings[i - 1]) << i;
  EXPECT_GE(Count(r.trace, "text 2 360 15 \"S\""), 5);
  EXPECT_GE(Count(r.trace, "text 622 360 15 \"S\""), 5);
}

struct KeyCase {
  const char* name;
  const char* key;  // the script's words for the key press ("Down" alone would read as "down")
  const char* tone;  // the first tone line the action makes
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Controls : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Controls, KeyFiresItsWeaponOrJumps) {
  RunResult r = RunStarduel(std::string("key_") + GetParam().name, std::string("F2 wait 5 ") + GetParam().key + " wait 10");
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.trace.find(GetParam().tone), std::string::npos) << r.trace;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Controls,
    ::testing::Values(
        // A photon clicks at 9322 Hz for 2 ticks, a phaser starts its sweep at
        // 601 Hz, a jump at 4661 Hz.
        KeyCase{"leftPhoton", "E", "tone 9322 27\n"}, KeyCase{"leftPhaser", "Q", "tone 601 14\n"},
        KeyCase{"leftHyperspace", "X", "tone 4661 14\n"}, KeyCase{"keypadPhoton", "KP9", "tone 9322 27\n"},
        KeyCase{"keypadPhaser", "KP7", "tone 601 14\n"}, KeyCase{"keypadHyperspace", "KP2", "tone 4661 14\n"},
        KeyCase{"greyPhoton", "PgUp", "tone 9322 27\n"}, KeyCase{"greyPhaser", "Home", "tone 601 14\n"},
        KeyCase{"greyHyperspace", "down Down wait 2 up Down", "tone 4661 14\n"}, KeyCase{"letterPhoton", "o", "tone 9322 27\n"},
        KeyCase{"letterPhaser", "u", "tone 601 14\n"}, KeyCase{"letterHyperspace", ",", "tone 4661 14\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchE2E, SoundOffWithF8KeepsTheMatchSilent) {
  RunResult r = RunStarduel("silent", "F2 wait 5 F8 wait 2 E wait 4 Q wait 4 X wait 10");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(Count(r.trace, "tone "), 0) << r.trace;
}

TEST(MatchE2E, ImpulseFromTheSubstituteKeyMovesTheRightShip) {
  std::string still = TempFile("impulse_still.png"), moved = TempFile("impulse_moved.png");
  RunResult r = RunStarduel("impulse", "F2 wait 5 shot " + still + " down k wait 30 up k wait 20 shot " + moved + " wait 1");
  EXPECT_EQ(r.code, 3);
  Picture a = LoadPicture(still), b = LoadPicture(moved);
  // The right ship starts at (480, 288) pointing left and moves left.
  EXPECT_GT(a.litIn(472, 280, 489, 297), 20);
  EXPECT_LT(b.litIn(474, 280, 489, 297), 8);
  EXPECT_GT(b.litIn(380, 280, 472, 297), 20);
}

// The length of a status bar in the picture: lit pixels from its start.
int BarLength(const Picture& p, int row, bool left) {
  int n = 0;
  for (int x = left ? 24 : 615; left ? x < 24 + 128 : x > 615 - 128; x += left ? 1 : -1, ++n)
    if (!p.lit(x, row)) break;
  return n;
}

TEST(MatchE2E, AHeldEnergyKeyMovesOneUnitEveryFourTicks) {
  // Shield energy held for 40 ticks by each player: ten units move from the
  // energy to the shields, whatever the pass rate.
  std::string shot = TempFile("transfer.png");
  RunResult r = RunStarduel("transfer", "F2 wait 5 down C down KP3 wait 40 up C up KP3 wait 3 shot " + shot + " wait 1");
  EXPECT_EQ(r.code, 3);
  Picture p = LoadPicture(shot);
  for (bool left : {true, false}) {
    EXPECT_GE(BarLength(p, 368, left), 31 + 10) << left;
    EXPECT_LE(BarLength(p, 368, left), 31 + 11) << left;
    EXPECT_EQ(BarLength(p, 368, left) + BarLength(p, 384, left), 31 + 127) << left;
  }
}

}  // namespace
}  // namespace starduel::e2e
