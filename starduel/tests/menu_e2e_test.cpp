// The program run headless: start-up, the title-and-menu cycle, its function
// keys, the start and abandoning of a match, and the end of the program.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "starduel/program.h"
#include "starduel/sprites.h"

namespace starduel::e2e {
namespace {

const char* const kPlanetHighlight = "text 372 376 15 \"███████\"";
const char* const kLeftShieldLetter = "text 2 360 15 \"S\"";

// True when the planet's 32 x 32 picture around (319, 199) shows one of its frames.
bool ShowsPlanet(const Picture& p) {
  for (const PlanetFrame& frame : Sprites().planet) {
    bool same = true;
    for (int r = 0; r < 32 && same; ++r)
      for (int c = 0; c < 32 && same; ++c)
        same = p.lit(303 + c, 183 + r) == bool(frame[r * 2 + c / 16] & (0x8000 >> (c % 16)));
    if (same) return true;
  }
  return false;
}

// The title word covers about 21 000 pixels of this band; stars alone a few hundred.
int TitleBandLit(const Picture& p) { return p.litIn(56, 152, 552, 232); }

TEST(MenuE2E, HeldF5TogglesPlanetOnceAndTheMatchShowsIt) {
  std::string shot = TempFile("planet_on.png");
  RunResult r = RunStarduel("planet_on", "wait 10 down F5 wait 60 up F5 wait 10 F2 wait 40 shot " + shot + " wait 1");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(Count(r.trace, kPlanetHighlight), 1) << r.trace;
  EXPECT_TRUE(ShowsPlanet(LoadPicture(shot)));
}

// The boxes show digits: a digit answers as the function key it stands for,
// the match it starts and the switch it turns shown the same.
TEST(MenuE2E, TheDigitsOfTheBoxesAnswerAsTheirFunctionKeys) {
  const std::string byKey = TempFile("by_f_keys.png"), byDigit = TempFile("by_digits.png");
  RunResult keys = RunStarduel("by_f_keys", "wait 10 F5 wait 10 F2 wait 40 shot " + byKey + " wait 1");
  RunResult digits = RunStarduel("by_digits", "wait 10 5 wait 10 2 wait 40 shot " + byDigit + " wait 1");
  EXPECT_EQ(digits.code, keys.code);
  EXPECT_EQ(Count(digits.trace, kPlanetHighlight), 1) << digits.trace;
  EXPECT_EQ(Count(digits.trace, kLeftShieldLetter), 1) << "2 starts a match";
  EXPECT_TRUE(ShowsPlanet(LoadPicture(byDigit)));
  EXPECT_EQ(LoadPicture(byDigit).rgb, LoadPicture(byKey).rgb);
  RunResult exit = RunStarduel("by_digit_one", "wait 10 1 wait 10");
  EXPECT_EQ(exit.code, 0) << "1 ends the program as F1 does";
}

TEST(MenuE2E, F5PressedTwiceSwitchesPlanetBackOff) {
  std::string shot = TempFile("planet_off.png");
  RunResult r = RunStarduel("planet_off", "wait 10 F5 wait 10 F5 wait 10 F2 wait 40 shot " + shot + " wait 1");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(Count(r.trace, kPlanetHighlight), 2);  // on, then off again
  Picture p = LoadPicture(shot);
  EXPECT_FALSE(ShowsPlanet(p));
  EXPECT_LT(p.litIn(296, 183, 328, 215), 30);  // only stars there
}

TEST(MenuE2E, F2DuringTheTitleAnimationStartsAMatchAtOnce) {
  std::string during = TempFile("f2_during.png"), match = TempFile("f2_match.png"), again = TempFile("f2_again.png");
  // At tick 120 the glyphs are in flight; F2 is down from tick 120 to 122.
  RunResult r = RunStarduel("f2", "wait 119 shot " + during + " wait 1 F2 shot " + match + " F1 wait 20 shot " + again +
                                " wait 1");
  EXPECT_EQ(r.code, 3);
  Picture before = LoadPicture(during), after = LoadPicture(match), menu = LoadPicture(again);
  EXPECT_GT(TitleBandLit(before), 5000);
  EXPECT_LT(TitleBandLit(after), 600);       // the screen was cleared: stars only
  EXPECT_GT(after.litIn(152, 88, 169, 105), 20);  // the left ship at its start place
  EXPECT_GT(after.litIn(472, 280, 489, 297), 20);  // the right ship
  EXPECT_EQ(Count(r.trace, kLeftShieldLetter), 1);
  // The next menu starts afresh: a cleared screen and the title word at home.
  EXPECT_GT(TitleBandLit(menu), 18000);
  EXPECT_LT(menu.litIn(152, 88, 169, 105), 10);
}

TEST(MenuE2E, PauseInTheMenuFreezesTheTitleWhileThePlanetTurns) {
  std::string a = TempFile("pause_a.png"), b = TempFile("pause_b.png"), c = TempFile("pause_c.png");
  RunResult r = RunStarduel("pause", "wait 100 F7 wait 3 shot " + a + " wait 40 shot " + b + " F7 wait 10 shot " + c +
                                   " wait 1");
  EXPECT_EQ(r.code, 3);
  Picture pa = LoadPicture(a), pb = LoadPicture(b), pc = LoadPicture(c);
  EXPECT_TRUE(pa.sameIn(pb, 0, 40, 640, 340));     // the glyphs stand still
  EXPECT_FALSE(pa.sameIn(pb, 576, 8, 608, 40));    // the planet turned
  EXPECT_FALSE(pb.sameIn(pc, 0, 40, 640, 340));    // and they fly on after the second F7
  EXPECT_GT(pa.litIn(552, 376, 622, 391), 700);    // box 7 highlighted while paused
  EXPECT_LT(pc.litIn(552, 376, 622, 391), 300);
  EXPECT_EQ(Count(r.trace, "text 552 376 15 \"███████\""), 2);
}

TEST(MenuE2E, F1InAMatchReturnsToTheMenuWithTheScoresUnchanged) {
  RunResult r = RunStarduel("f1_match", "wait 5 F2 wait 20 F1 wait 20");
  EXPECT_EQ(r.code, 3);  // still running when the script ended
  size_t matchStart = r.trace.find(kLeftShieldLetter);
  ASSERT_NE(matchStart, std::string::npos);
  std::string menuAgain = r.trace.substr(matchStart);
  EXPECT_EQ(Count(menuAgain, " EXIT "), 1);  // the menu bar is drawn again
  EXPECT_EQ(Count(menuAgain, "text 192 344 15 \"0\""), 1);
  EXPECT_EQ(Count(menuAgain, "text 452 344 15 \"0\""), 1);
}

TEST(MenuE2E, F1InTheMenuSaysGoodbyeAndExitsZero) {
  RunResult r = RunStarduel("f1_menu", "wait 150 F1 wait 5");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string(kFarewellText) + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.trace.find("exit 0\n"), std::string::npos);
}

TEST(MenuE2E, SmallAdapterIsRefusedWithSorry) {
  RunResult r = RunStarduel("small", "wait 10", "--adapter small");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string(kSorryText) + "\n");
  EXPECT_EQ(Count(r.trace, "text "), 0);  // nothing was drawn
  EXPECT_EQ(r.trace, "exit 0\n");
}

TEST(MenuE2E, ScriptUsedUpEndsTheRunWithThree) {
  RunResult r = RunStarduel("used_up", "wait 3");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace starduel::e2e
