// The duel's key storm: its checks catch what they are meant to catch, a short
// storm holds, and the keys it writes down replay the same run in the program.
#include "duel_storm.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/test_support/storm_replay.h"
#include "starduel/collisions.h"
#include "starduel/drawing.h"
#include "starduel/match.h"
#include "starduel/menu.h"
#include "starduel/motion.h"
#include "starduel/screens.h"
#include "starduel/title.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

using storm::CheckMatchScreen;
using storm::CheckMenuScreen;
using storm::CheckObjects;

class StormChecks : public GameTest {
 protected:
  // A match as it starts, with a pass's drawing done.
  std::vector<uint8_t> StartedMatch() {
    StartMatch(g);
    std::vector<uint8_t> stars = storm::MatchStars(g);
    DrawStatusBars(g);
    return stars;
  }
  // A lit pixel where nothing is drawn.
  void StrayPixel() {
    for (int x = 100; x < 600; ++x)
      if (!g.video.pixel(x, 300)) return PlotPixel(g, x, 300);
  }
};

TEST_F(StormChecks, AFreshMatchHolds) {
  auto stars = StartedMatch();
  EXPECT_EQ(CheckObjects(g), "");
  EXPECT_EQ(CheckMatchScreen(g, stars), "");
}

TEST_F(StormChecks, XorDrawnThingsAreErasedAndStrayPixelsFound) {
  auto stars = StartedMatch();
  g.objects[kLeftShip].energy = 100;
  FirePhoton(g, kLeftShip);
  FirePhaser(g, kLeftShip);
  StartHyperspace(g, kRightShip);
  EXPECT_EQ(CheckMatchScreen(g, stars), "") << "torpedo, beam and hyperspace cloud are all accounted for";
  StrayPixel();
  EXPECT_NE(CheckMatchScreen(g, stars).find("stray pixels"), std::string::npos);
}

TEST_F(StormChecks, AnExplodingTorpedosFramesAreAccountedFor) {
  auto stars = StartedMatch();
  FirePhoton(g, kLeftShip);
  ExplodeTorpedo(g, 1);
  for (int pass = 0; pass < 40; ++pass) {
    AnimateTorpedoExplosions(g);
    ASSERT_EQ(CheckMatchScreen(g, stars), "") << "after pass " << pass;
  }
}

TEST_F(StormChecks, ABrokenBarIsFound) {
  auto stars = StartedMatch();
  g.video.write(rowOffset[368] + 3 + 2, 0x5A);  // inside the left shield bar (31)
  EXPECT_NE(CheckMatchScreen(g, stars).find("broken shield bar on the left"), std::string::npos);
}

TEST_F(StormChecks, ObjectsOutsideTheirRangesAreFound) {
  StartedMatch();
  g.objects[kRightShip].y = 395;
  EXPECT_NE(CheckObjects(g).find("outside the playfield"), std::string::npos);
  g.objects[kRightShip].y = 200;
  g.objects[kLeftShip].energy = -4;
  EXPECT_NE(CheckObjects(g).find("energy"), std::string::npos);
  g.objects[kLeftShip].energy = 10;
  g.objects[kLeftShip].shields = -1;
  EXPECT_NE(CheckObjects(g).find("shields"), std::string::npos);
  g.objects[kLeftShip].shields = 10;
  EXPECT_EQ(CheckObjects(g), "");
}

TEST_F(StormChecks, EveryPhaseOfTheMenuCycleHoldsAndNothingElse) {
  ClearDuelScreen(g);
  DrawStars(g);
  g.robotFlags = 1;
  DrawMenuBar(g);
  DrawScoreLine(g);
  PlaceTitleGlyphs(g);
  auto stars = storm::MenuStars(g);
  EXPECT_EQ(CheckMenuScreen(g, stars), "") << "scores and title";
  DrawScoreLine(g);
  DrawInstructionScreen(g);
  DrawTitleGlyphs(g);
  EXPECT_EQ(CheckMenuScreen(g, stars), "") << "instructions";
  DrawInstructionScreen(g);
  DrawKeyScreen(g);
  EXPECT_EQ(CheckMenuScreen(g, stars), "") << "keys";
  DrawKeyScreen(g);
  EXPECT_EQ(CheckMenuScreen(g, stars), "") << "stars only";
  g.robotFlags = 3;  // a switch whose box is not highlighted
  EXPECT_NE(CheckMenuScreen(g, stars), "");
  ToggleMenuHighlight(g, 4);
  EXPECT_EQ(CheckMenuScreen(g, stars), "");
  StrayPixel();
  EXPECT_NE(CheckMenuScreen(g, stars), "");
}

TEST(DuelStorm, AShortStormHoldsAndEndsWithExitCode0) {
  storm::StormOptions o;
  o.seed = 4;
  o.minutes = 1.5;
  const storm::StormReport r = storm::RunDuelStorm(o);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.matches, 2);
  EXPECT_GT(r.keyEvents, 300u);
  EXPECT_GT(r.checks, 6000u);
}

TEST(DuelStorm, ItsKeysReplayTheSameRunInTheProgram) {
  const std::string trace = ::testing::TempDir() + "duel_storm_trace.txt";
  EXPECT_EQ(platform::storm::replayMismatch(STARDUEL_PATH, 11, trace, storm::RunDuelStorm), "");
}

TEST(DuelStorm, TwoRobotsThatCanNoLongerHurtEachOtherPlayOnForHoursUntilF1) {
  // With this seed both robots spend their shields and energy in about a
  // minute; after that neither can fire. The match goes on, the warning
  // alternating its two pitches and the shield letters blinking, for three
  // hours, until F1 leaves it and F1 ends the program.
  const storm::RobotMatchReport r = storm::RunRobotMatch(22, 3);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.shipsDestroyed, 0);
  EXPECT_GT(r.warningTicks, uint64_t(2.9 * 3600 * 72.8 / 32));
  EXPECT_GT(r.screenChecks, uint64_t(2.9 * 3600 * 72.8 / 61));
}

}  // namespace
}  // namespace starduel
