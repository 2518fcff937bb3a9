// The raiders game's key storm: its checks catch what they are meant to catch,
// a short storm holds, and the keys it writes down replay the same run in the
// program.
#include "raiders_storm.h"

#include <gtest/gtest.h>

#include "cometraiders/formation.h"
#include "cometraiders/game_loop.h"
#include "cometraiders/sprite_moves.h"
#include "cometraiders/title_page.h"
#include "platform/test_support/storm_replay.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using storm::CheckGameScreen;
using storm::CheckObjects;

// A game after its first pass: the wave, the bunkers and the first ship.
struct StartedGame : ::testing::Test {
  testing::Bench b;
  Raiders& g = *b.g;
  void SetUp() override {
    StartGame(g);
    ASSERT_EQ(GamePass(g), PassEnd::Continue);
  }
};

TEST_F(StartedGame, Holds) {
  EXPECT_EQ(CheckObjects(g), "");
  EXPECT_EQ(CheckGameScreen(g), "");
  EXPECT_FALSE(storm::ShowsTitlePage(g));
}

TEST_F(StartedGame, AStrayByteIsFound) {
  VideoByte(g.video, ScreenAddress(150, 40)) = 0x10;
  EXPECT_NE(CheckGameScreen(g).find("y 150, x 320"), std::string::npos);
}

TEST_F(StartedGame, AnObjectLeftOnTheScreenAfterItsRecordWasFreedIsFound) {
  RaiderObject& bunker = g.objects[kFirstBunker + 2];
  bunker.flags = 0;  // freed, but not erased
  EXPECT_NE(CheckGameScreen(g), "");
  EraseSprite(g.video, bunker.sprite, bunker.screenAddress);
  EXPECT_EQ(CheckGameScreen(g), "");
  g.objects[kFirstAttacker].flags = 0;
  EXPECT_NE(CheckObjects(g).find("attackers counted wrong"), std::string::npos);
}

TEST_F(StartedGame, ObjectsOutOfPlaceAndABrokenDyingListAreFound) {
  RaiderObject& ship = g.ship();
  ship.y = 12;
  EXPECT_NE(CheckObjects(g).find("position and screen address disagree"), std::string::npos);
  PlaceObject(ship, ScreenAddress(10, 20));
  EXPECT_NE(CheckObjects(g).find("ship outside its lane"), std::string::npos);
  PlaceObject(ship, ScreenAddress(100, 20));
  EXPECT_EQ(CheckObjects(g), "");
  KillAttacker(g, kFirstAttacker + 3);
  EXPECT_EQ(CheckObjects(g), "");
  g.objects[kFirstAttacker + 3].link = kFirstAttacker + 3;  // a list that never ends
  EXPECT_NE(CheckObjects(g), "");
}

TEST(RaidersStormChecks, TheTitlePageIsRecognised) {
  testing::Bench b("Enter");
  Raiders& g = *b.g;
  g.highScore = 40;
  ShowTitlePage(g);
  EXPECT_TRUE(storm::ShowsTitlePage(g));
  VideoByte(g.video, ScreenAddress(190, 2)) = 1;
  EXPECT_FALSE(storm::ShowsTitlePage(g));
}

TEST(RaidersStorm, AShortStormHoldsAndEndsWithExitCode0) {
  storm::StormOptions o;
  o.seed = 2;  // its keys and --seed 2 play four games in the 1.5 minutes
  o.minutes = 1.5;
  const storm::StormReport r = storm::RunRaidersStorm(o);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.games, 2);
  EXPECT_GT(r.screenChecks, 20000u);
}

TEST(RaidersStorm, ItsKeysReplayTheSameRunInTheProgram) {
  const std::string trace = ::testing::TempDir() + "raiders_storm_trace.txt";
  EXPECT_EQ(platform::storm::replayMismatch(COMETRAIDERS_PATH, 8, trace, storm::RunRaidersStorm), "");
}

}  // namespace
}  // namespace cometraiders
