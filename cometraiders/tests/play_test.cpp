// The ship, the missile, the bombs, the saucer, the bunkers, the hold and the
// score: each rule driven directly.
#include <gtest/gtest.h>

#include "cometraiders/bombs.h"
#include "cometraiders/bunkers.h"
#include "cometraiders/formation.h"
#include "cometraiders/game_loop.h"
#include "cometraiders/hold.h"
#include "cometraiders/missile.h"
#include "cometraiders/saucer.h"
#include "cometraiders/score.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;
using testing::CountLines;

// Puts the ship at pixel row y and byte column x with only kActive set, and draws it so that
// collision checks meet its pixels. It returns the record so a caller can change the flags
// afterwards, as the exploding-ship test does by adding kDying.
RaiderObject& PutShip(Raiders& g, int y, int x) {
  RaiderObject& ship = g.ship();
  PlaceObject(ship, ScreenAddress(y, x));
  ship.flags = kActive;
  DrawSpriteAt(g.video, ship.sprite, ship.screenAddress);
  return ship;
}

// Does for the missile what PutShip does for the ship, so a StepMissile test starts from a missile
// already in flight without going through FireControl.
RaiderObject& PutMissile(Raiders& g, int y, int x) {
  RaiderObject& missile = g.missile();
  PlaceObject(missile, ScreenAddress(y, x));
  missile.flags = kActive;
  DrawSpriteAt(g.video, missile.sprite, missile.screenAddress);
  return missile;
}

// Runs a mover until `done`, its timer always run out.
template <typename Done>
int StepUntil(Raiders& g, void (*step)(Raiders&), int16_t& timer, Done done, int limit = 500) {
  // Counts calls to step until done() holds, so the expected counts below are exact step counts:
  // for example, 21 for a hit ship that blinks twenty times and is then removed.
  int steps = 0;
  while (!done()) {
    // Running the timer out first makes each call a real move and not a wait. The loop gives up
    // after limit + 1 steps, so a mover that never finishes makes the test fail instead of hang.
    timer = 0;
    step(g);
    if (++steps > limit) break;
  }
  return steps;
}

// Only heldKeys is touched, not toggledKeys, because these tests call the movers directly and skip
// the keyboard interrupt.
void Press(Raiders& g, uint8_t bit) { g.heldKeys |= bit; }
void Release(Raiders& g, uint8_t bit) { g.heldKeys &= uint8_t(~bit); }

// --- firing ------------------------------------------------------------------

TEST(FireControl, OneMissileAtATimeAndAutoFireAfter600Passes) {
  Bench b;
  Raiders& g = *b.g;
  PutShip(g, 150, 30);
  RaiderObject& missile = g.missile();
  Press(g, keybit::Space);
  FireControl(g);
  ASSERT_TRUE(missile.flags & kActive);
  EXPECT_EQ(missile.screenAddress, ScreenAddress(140, 33));  // 10 rows above, 3 columns right
  EXPECT_EQ(g.sound.firstNote, kLaunchSound.notes);
  const uint16_t at = missile.screenAddress;
  // FireControl never moves a missile in flight: these passes, the release and the new press must
  // all leave it at the same address.
  for (int i = 0; i < 1000; ++i) FireControl(g);
  Release(g, keybit::Space);
  FireControl(g);
  Press(g, keybit::Space);
  FireControl(g);  // a new press while the missile flies: nothing
  EXPECT_EQ(missile.screenAddress, at);

  // Removing the missile loads its counter with 600. The following passes show that FireControl
  // counts it down once per pass while Space stays down, and fires again when it runs out: 599
  // passes leave it idle and the 600th launches.
  RemoveMissile(g);
  EXPECT_EQ(missile.counter, 600);
  for (int i = 0; i < 599; ++i) FireControl(g);
  EXPECT_FALSE(missile.flags & kActive);
  FireControl(g);  // the 600th pass with Space still down
  EXPECT_TRUE(missile.flags & kActive);
}

TEST(FireControl, ReleasingSpaceStopsTheAutoFire) {
  Bench b;
  Raiders& g = *b.g;
  PutShip(g, 150, 30);
  Press(g, keybit::Space);
  FireControl(g);
  RemoveMissile(g);
  for (int i = 0; i < 300; ++i) FireControl(g);
  // Letting go of Space halfway through the 600-pass countdown must stop the auto-fire for good: a
  // thousand more passes launch nothing.
  Release(g, keybit::Space);
  for (int i = 0; i < 1000; ++i) FireControl(g);
  EXPECT_FALSE(g.missile().flags & kActive);
}

TEST(FireControl, NoMissileFromAnExplodingShip) {
  Bench b;
  Raiders& g = *b.g;
  // kActive together with kDying marks a ship that is exploding, and FireControl must not launch
  // from it.
  PutShip(g, 150, 30).flags = kActive | kDying;
  Press(g, keybit::Space);
  FireControl(g);
  EXPECT_FALSE(g.missile().flags & kActive);
}

TEST(FireControl, FiringReleasesTheHold) {
  Bench b;
  Raiders& g = *b.g;
  PutShip(g, 150, 30);
  g.play.hold = 1;
  // A hold counter in the middle of its count must also be cleared by firing, not only the hold
  // flag.
  g.play.holdCounter = 1500;
  Press(g, keybit::Space);
  FireControl(g);
  EXPECT_EQ(g.play.holdCounter, 0);
  EXPECT_EQ(g.play.hold, 0);
}

// --- the missile -----------------------------------------------------------

TEST(StepMissile, PassesThroughItsOwnShipUnaffected) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& ship = PutShip(g, 100, 30);
  RaiderObject& missile = PutMissile(g, 119, 33);
  int litRows = 0;
  // Counts lit bytes in the missile's column across the ship's rows, to prove that the missile's
  // path really overlaps the ship's pixels.
  for (int y = 100; y < 118; ++y) litRows += g.video[ScreenAddress(y, 33)] != 0;
  ASSERT_GT(litRows, 5);  // the path crosses the ship's pixels
  // The missile climbs one row per step, so 40 steps from row 119 end at row 79, past the ship.
  // The ship's flags must stay plain kActive.
  for (int i = 0; i < 40; ++i) {
    g.timers.missile = 0;
    StepMissile(g);
  }
  EXPECT_TRUE(missile.flags & kActive);
  EXPECT_EQ(missile.y, 79);
  EXPECT_EQ(ship.flags, kActive);
}

TEST(StepMissile, KillsAnAttackerAndScores) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  RaiderObject& missile = PutMissile(g, 140, 12);
  // The missile at byte column 12 lies within this attacker's columns 10..15.
  const int target = kFirstAttacker + 4 * kAttackersPerRow;  // bottom row, column 0 at x 10..15
  StepUntil(g, StepMissile, g.timers.missile, [&] { return !(missile.flags & kActive); });
  EXPECT_EQ(g.objects[target].flags & kDying, kDying);
  // One stored point per bottom-row attacker. The stored score is shown multiplied by five, as the
  // bonus test's "10000" for 2000 stored points shows.
  EXPECT_EQ(g.score, 1);
  // A hit reloads the auto-fire counter to 600, just as RemoveMissile does.
  EXPECT_EQ(missile.counter, 600);
}

TEST(StepMissile, StoppedByABunkerWhichStays) {
  Bench b;
  Raiders& g = *b.g;
  PlaceBunkers(g);
  // Bunker k covers byte columns 12 + 13k to 17 + 13k, so the third bunker (k = 2) covers 38..43.
  // Its rows start at 160, which is why the missile must stop below row 160.
  RaiderObject& missile = PutMissile(g, 185, 40);  // under the third bunker, x 38..43
  StepUntil(g, StepMissile, g.timers.missile, [&] { return !(missile.flags & kActive); });
  EXPECT_GT(missile.y, 160);
  // A missile only makes the blocked sound against a bunker. The bunker keeps exactly kActive.
  EXPECT_EQ(g.objects[kFirstBunker + 2].flags, kActive);
  EXPECT_EQ(g.sound.firstNote, kBlockedSound.notes);
  EXPECT_EQ(g.sound.repeatsLeft, kBlockedSound.repeats);
}

TEST(StepMissile, DestroysABomb) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& bomb = g.objects[kFirstBomb];
  PlaceObject(bomb, ScreenAddress(100, 40));
  bomb.flags = kActive;
  // bombsActive has to match the active bomb records, so the test sets it by hand together with
  // the flag, and expects both to drop to zero.
  g.play.bombsActive = 1;
  DrawSpriteAt(g.video, bomb.sprite, bomb.screenAddress);
  RaiderObject& missile = PutMissile(g, 120, 40);
  StepUntil(g, StepMissile, g.timers.missile, [&] { return !(missile.flags & kActive); });
  EXPECT_EQ(bomb.flags, 0);
  EXPECT_EQ(g.play.bombsActive, 0);
  EXPECT_EQ(g.sound.firstNote, kBlockedSound.notes);
}

TEST(StepMissile, LeavesTheScreenAtRow16) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& missile = PutMissile(g, 30, 40);
  StepUntil(g, StepMissile, g.timers.missile, [&] { return !(missile.flags & kActive); });
  // The missile is removed once it reaches row 16, and its column must be clean in rows 0..49, so
  // no trail is left behind.
  EXPECT_EQ(missile.y, 16);
  EXPECT_EQ(g.missile().counter, 600);
  for (int y = 0; y < 50; ++y) EXPECT_EQ(g.video[ScreenAddress(y, 40)], 0) << y;
}

// --- the ship and the bunkers ----------------------------------------------

TEST(StepShip, FlyingIntoABunkerRemovesThatBunkerOnly) {
  Bench b;
  Raiders& g = *b.g;
  PlaceBunkers(g);
  // The ship starts just below the first bunker (byte columns 12..17, rows 160..175) and flies up
  // into it, with at most 20 steps allowed.
  RaiderObject& ship = PutShip(g, 177, 12);
  Press(g, keybit::Up);
  StepUntil(g, StepShip, g.timers.ship, [&] { return g.objects[kFirstBunker].flags == 0; }, 20);
  EXPECT_EQ(g.objects[kFirstBunker].flags, 0);
  for (int k = 1; k < kBunkerCount; ++k) EXPECT_EQ(g.objects[kFirstBunker + k].flags, kActive) << k;
  EXPECT_EQ(ship.flags, kActive);  // unharmed
  // Hitting a bunker is not a loss of the ship, so the hold must not be raised.
  EXPECT_EQ(g.play.hold, 0);
}

TEST(StepFormation, AnAttackerTouchingABunkerRemovesAllFive) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // Every attacker but the first is cleared, so only this one can reach the bunkers.
  for (int i = kFirstAttacker; i < kFirstAttacker + kAttackerCount; ++i) g.objects[i].flags = 0;
  RaiderObject& a = g.objects[kFirstAttacker];
  a.flags = kActive;
  PlaceObject(a, ScreenAddress(140, 38));  // above the third bunker
  DrawSpriteAt(g.video, a.sprite, a.screenAddress);
  // Marching down with a large descentCount keeps the attacker moving straight toward the bunker.
  // The loop stops once the third bunker is gone.
  g.formation.marchDirection = march::Down;
  g.formation.descentCount = 30;
  for (int pass = 0; pass < 2000 && g.objects[kFirstBunker + 2].flags; ++pass) {
    g.timers.formation = 0;
    StepFormation(g);
  }
  for (int k = 0; k < kBunkerCount; ++k) {
    EXPECT_EQ(g.objects[kFirstBunker + k].flags, 0) << k;
    for (int row = 0; row < 16; ++row)
      for (int x = 0; x < 6; ++x)
        ASSERT_EQ(g.video[ScreenAddress(160 + row, 12 + 13 * k + x)], 0) << k;
  }
  EXPECT_EQ(a.y, 146);  // as soon as its bottom row reached the bunker's first lit row, 161
}

TEST(StepShip, FlyingIntoAnAttackerKillsBoth) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // The bottom row's first attacker is record kFirstAttacker + 36, the same record as
  // kFirstAttacker + 4 * kAttackersPerRow in the missile test above.
  RaiderObject& ship = PutShip(g, 135, 10);  // under the bottom row's first attacker
  Press(g, keybit::Up);
  StepUntil(g, StepShip, g.timers.ship, [&] { return (ship.flags & kDying) != 0; }, 40);
  EXPECT_EQ(ship.flags, kActive | kDying);
  // Twenty blinks are loaded at the collision. The blink test below shows them being counted down.
  EXPECT_EQ(ship.blinks, 20);
  EXPECT_TRUE(g.objects[kFirstAttacker + 36].flags & kDying);
  // A lost ship raises the hold.
  EXPECT_EQ(g.play.hold, 1);
  EXPECT_EQ(g.formation.stepDelay, 500);  // 500 - 12 for the kill, + 12 for the ship, at most 500
}

TEST(StepShip, StopsAtTheEdgesAndMovesOneStepForEachKey) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& ship = PutShip(g, 16, 0);
  Press(g, keybit::Left | keybit::Up);
  g.timers.ship = 0;
  StepShip(g);
  EXPECT_EQ(ship.x, 0);
  EXPECT_EQ(ship.y, 16);
  // The ship cannot move past row 16 or column 0, yet the failed move still reloads the timer, to
  // 30.
  EXPECT_EQ(g.timers.ship, 30);
  Release(g, keybit::Left | keybit::Up);
  Press(g, keybit::Right | keybit::Down);
  g.timers.ship = 0;
  StepShip(g);
  EXPECT_EQ(ship.x, 1);
  EXPECT_EQ(ship.y, 17);
  EXPECT_EQ(g.timers.ship, 15);  // up and down are quicker
  EXPECT_EQ(ship.screenAddress, ScreenAddress(17, 1));
  // savedPosition keeps the position before the move, packed as row << 8 | column: here 16 << 8 |
  // 0 = 4096.
  EXPECT_EQ(ship.savedPosition, 16 << 8 | 0);
}

TEST(StepShip, BlinksTwentyTimesWhenHitThenIsGone) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& ship = PutShip(g, 150, 30);
  PlayerHit(g);
  EXPECT_EQ(g.sound.firstNote, kPlayerExplosionSound.notes);
  const int steps = StepUntil(g, StepShip, g.timers.ship, [&] { return ship.flags == 0; });
  // Twenty blink steps and one removal step make 21. Each reloads the ship timer with 45 ticks,
  // which also sets the 3 × 20 × 45 lower bound in the bottom-reached test.
  EXPECT_EQ(steps, 21);
  EXPECT_EQ(g.timers.ship, 45);
  EXPECT_EQ(g.sound.playing, 0);
  for (int row = 0; row < 18; ++row)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(g.video[ScreenAddress(150 + row, 30 + x)], 0);
}

TEST(StepBombs, ABombHitsTheShip) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& ship = PutShip(g, 150, 30);
  RaiderObject& bomb = g.objects[kFirstBomb + 1];
  // The bomb starts 20 rows above the ship and inside its byte columns 30..35, so falling reaches
  // it.
  PlaceObject(bomb, ScreenAddress(130, 32));
  bomb.flags = kActive;
  g.play.bombsActive = 1;
  StepUntil(g, StepBombs, g.timers.bomb, [&] { return bomb.flags == 0; });
  EXPECT_EQ(ship.flags, kActive | kDying);
  EXPECT_EQ(g.play.bombsActive, 0);
  // A bomb step reloads the bomb timer with 15 ticks.
  EXPECT_EQ(g.timers.bomb, 15);
}

TEST(StepBombs, ABombFallsToTheBottom) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& bomb = g.objects[kFirstBomb];
  PlaceObject(bomb, ScreenAddress(180, 32));
  bomb.flags = kActive;
  g.play.bombsActive = 1;
  StepUntil(g, StepBombs, g.timers.bomb, [&] { return bomb.flags == 0; });
  // Row 198 is the lowest a bomb reaches. The storm's object check holds every bomb to the same
  // floor.
  EXPECT_EQ(bomb.y, 198);
  for (int y = 180; y < 200; ++y) EXPECT_EQ(g.video[ScreenAddress(y, 32)] | g.video[ScreenAddress(y, 33)], 0) << y;
}

// --- new ships and the hold ------------------------------------------------

TEST(RespawnShip, TheNextShipComesDownFromItsIcon) {
  Bench b;
  Raiders& g = *b.g;
  // Icons are placed from kFirstIconAddress onward, 7 bytes apart, so three reserve ships sit at
  // byte columns 25, 32 and 39.
  g.ship().link = kFirstIconAddress;
  for (int i = 0; i < 3; ++i) AddReserveShip(g);
  const uint64_t start = b.machine.tickCount();
  // RespawnShip returns false while it brings in a ship and true once no reserve is left. Coming
  // down takes at least 16 × 15 = 240 ticks.
  EXPECT_FALSE(RespawnShip(g));
  EXPECT_GE(b.machine.tickCount() - start, 16u * 15);
  RaiderObject& ship = g.ship();
  EXPECT_EQ(ship.y, 16);
  // The last icon is used first: 25 + 2 × 7 = 39.
  EXPECT_EQ(ship.x, 39);  // the third icon
  EXPECT_EQ(ship.flags, kActive);
  EXPECT_EQ(int8_t(ship.spare), 2);
  // A hold counter of 1 with the hold raised is the state that UpdateHold turns into the 2000-pass
  // cycle tested next.
  EXPECT_EQ(g.play.holdCounter, 1);
  EXPECT_EQ(g.play.hold, 1);
  // Column 42 (39 + 3) in the icon rows must be dark, so the icon has been erased.
  for (int row = 0; row < 16; ++row) EXPECT_EQ(g.video[ScreenAddress(row, 39 + 3)], 0) << row;  // the icon left
  EXPECT_FALSE(RespawnShip(g));
  EXPECT_FALSE(RespawnShip(g));
  // After three respawns the first icon, at column 25, has been used.
  EXPECT_EQ(ship.x, 25);
  EXPECT_TRUE(RespawnShip(g));  // none left
}

TEST(UpdateHold, AfterANewShipTheFormationGetsOnePassIn2000UntilFiring) {
  Bench b;
  Raiders& g = *b.g;
  g.play.holdCounter = 1;
  g.play.hold = 1;
  // From a counter of 1, the formation gets one free pass and then the counter reloads with 2000.
  // The hold then stays up for 1999 passes and drops again on the 2000th.
  UpdateHold(g);
  EXPECT_EQ(g.play.hold, 0);
  EXPECT_EQ(g.play.holdCounter, 2000);
  for (int pass = 1; pass < 2000; ++pass) {
    UpdateHold(g);
    ASSERT_EQ(g.play.hold, 1) << pass;
  }
  UpdateHold(g);
  EXPECT_EQ(g.play.hold, 0);
  EXPECT_EQ(g.play.holdCounter, 2000);
  UpdateHold(g);
  EXPECT_EQ(g.play.hold, 1);
}

// missile, saucer and ship are flag values put into those records, bombs goes into bombsActive,
// and held is the expected hold after one UpdateHold.
struct HoldCase {
  const char* name;
  uint8_t missile, bombs, saucer, ship;
  uint8_t held;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldTest : public ::testing::TestWithParam<HoldCase> {};

// A raised hold stays while a missile, a bomb, an exploding saucer or an exploding ship remains.
// It drops when there is nothing, or only a ship in play.
TEST_P(HoldTest, LastsWhileSomethingIsStillOnTheScreen) {
  const HoldCase& c = GetParam();
  Bench b;
  Raiders& g = *b.g;
  g.play.hold = 1;
  g.missile().flags = c.missile;
  g.play.bombsActive = c.bombs;
  g.saucer().flags = c.saucer;
  g.ship().flags = c.ship;
  UpdateHold(g);
  EXPECT_EQ(g.play.hold != 0, c.held != 0);
}

INSTANTIATE_TEST_SUITE_P(Things, HoldTest,
                         ::testing::Values(HoldCase{"Nothing", 0, 0, 0, 0, 0}, HoldCase{"Missile", 1, 0, 0, 0, 1},
                                           HoldCase{"Bomb", 0, 2, 0, 0, 1},
                                           HoldCase{"ExplodingSaucer", 0, 0, kDying, 0, 1},
                                           HoldCase{"ExplodingShip", 0, 0, 0, kActive | kDying, 1},
                                           HoldCase{"ShipInPlay", 0, 0, 0, kActive, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the score ---------------------------------------------------------------

TEST(AddScore, ABonusShipEvery2000StoredPointsWithBlinkingBonus) {
  Bench b("", true);
  Raiders& g = *b.g;
  g.ship().link = kFirstIconAddress;
  // One reserve ship, so the bonus adds the second icon at byte column 25 + 7 = 32.
  AddReserveShip(g);
  AddScore(g, 1999);
  EXPECT_EQ(int8_t(g.ship().spare), 1);
  const uint64_t start = b.machine.tickCount();
  AddScore(g, 1);
  const uint64_t took = b.machine.tickCount() - start;
  // The bonus tune lasts 103 ticks and plays seventeen times, so the wait must fall between 1751
  // and 1811 ticks.
  EXPECT_GE(took, 17u * 103);  // the tune, 103 ticks, seventeen times
  EXPECT_LE(took, 17u * 103 + 60);
  EXPECT_EQ(int8_t(g.ship().spare), 2);
  EXPECT_EQ(g.play.bonusCount, 0);
  for (int row = 0; row < 16; ++row)  // the new icon
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(g.video[ScreenAddress(row, 32 + x)], kShipSprite.rows[row * 6 + x]);
  const auto trace = b.Trace();
  EXPECT_EQ(CountLines(trace, "text 240 16 3 \"BONUS\""), 9);
  EXPECT_EQ(CountLines(trace, "text 240 16 3 \"     \""), 9);  // eight blinks and the end
  // 2000 stored points are shown as 10000, five times the stored score.
  EXPECT_EQ(CountLines(trace, "text 0 2 15 \"10000\""), 1);
  AddScore(g, 1999);
  // The bonus counts every 2000 stored points: 4000 gives the third reserve ship.
  AddScore(g, 1);  // 4000: the next
  EXPECT_EQ(int8_t(g.ship().spare), 3);
}

TEST(AddScore, WithTheSoundOffTheBonusDoesNotWait) {
  Bench b("", true);
  Raiders& g = *b.g;
  // With the Q bit toggled the sound is off. The bonus is then granted and "BONUS" still blinks
  // nine times, but no tick passes.
  g.toggledKeys = keybit::Q;
  g.ship().link = kFirstIconAddress;
  const uint64_t start = b.machine.tickCount();
  AddScore(g, 2000);
  EXPECT_EQ(b.machine.tickCount(), start);
  EXPECT_EQ(int8_t(g.ship().spare), 1);
  EXPECT_EQ(CountLines(b.Trace(), "text 240 16 3 \"BONUS\""), 9);
}

TEST(AddReserveShip, NoMoreThanSix) {
  Bench b;
  Raiders& g = *b.g;
  g.ship().link = kFirstIconAddress;
  for (int i = 0; i < 8; ++i) AddReserveShip(g);
  EXPECT_EQ(g.ship().spare, 6);
  // Eight additions stop at six icons, and link advances only 6 × 7 = 42 bytes.
  EXPECT_EQ(g.ship().link, kFirstIconAddress + 6 * 7);
}

// --- the saucer ------------------------------------------------------------

TEST(LaunchSaucer, CountsDownEverySecondPass) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& saucer = g.saucer();
  // A waitCount of 3 that drops every second pass runs out on the sixth pass, so passes 1..5
  // launch nothing.
  saucer.waitCount = 3;
  saucer.spare = 0;
  for (int pass = 1; pass <= 5; ++pass) {
    LaunchSaucer(g);
    ASSERT_EQ(saucer.flags, 0) << pass;
  }
  LaunchSaucer(g);
  EXPECT_EQ(saucer.flags, kActive);
  EXPECT_EQ(saucer.y, 16);
  EXPECT_TRUE((saucer.direction == 1 && saucer.x == 0) || (saucer.direction == -1 && saucer.x == 74));
  EXPECT_TRUE(saucer.sprite == &kSaucerASprite || saucer.sprite == &kSaucerBSprite);
  EXPECT_GE(saucer.points, 40);
  EXPECT_LE(saucer.points, 180);
  EXPECT_GE(saucer.waitCount, 11000);
  EXPECT_LE(saucer.waitCount, 40000);
  // After a launch, waitCount is reloaded within 11000..40000 and spare with 10.
  EXPECT_EQ(saucer.spare, 10);
}

TEST(StepSaucer, HitItBlinksItsPointsAndScoresThem) {
  Bench b("", true);
  Raiders& g = *b.g;
  RaiderObject& saucer = g.saucer();
  saucer.flags = kActive;
  saucer.direction = 1;
  saucer.points = 100;
  PlaceObject(saucer, ScreenAddress(16, 0));
  // The saucer is moved 30 columns along row 16, so the missile fired at byte column 32 meets it.
  StepUntil(g, StepSaucer, g.timers.saucer, [&] { return saucer.x == 30; });
  RaiderObject& missile = PutMissile(g, 40, 32);
  StepUntil(g, StepMissile, g.timers.missile, [&] { return !(missile.flags & kActive); });
  EXPECT_EQ(saucer.flags, kDying);
  // A hit saucer only keeps kDying and reloads its timer with 160.
  EXPECT_EQ(g.timers.saucer, 160);
  const int steps = StepUntil(g, StepSaucer, g.timers.saucer, [&] { return saucer.flags == 0; });
  EXPECT_EQ(steps, 21);
  EXPECT_EQ(g.score, 100);
  // 100 stored points are shown as "500" ten times while the saucer blinks, then added to the
  // score.
  EXPECT_EQ(CountLines(b.Trace(), "text 240 16 15 \"500\""), 10);
}

TEST(StepSaucer, FliesOffTheOtherSideWithoutPoints) {
  Bench b;
  Raiders& g = *b.g;
  RaiderObject& saucer = g.saucer();
  saucer.flags = kActive;
  saucer.direction = -1;
  saucer.sprite = &kSaucerBSprite;
  PlaceObject(saucer, ScreenAddress(16, 74));
  const int steps = StepUntil(g, StepSaucer, g.timers.saucer, [&] { return saucer.flags == 0; });
  // Moving from column 74 to column 0 takes 74 steps, and leaving the screen takes one more: 75.
  EXPECT_EQ(steps, 75);
  EXPECT_EQ(g.score, 0);
  for (int row = 16; row < 30; ++row)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(g.video[ScreenAddress(row, x)], 0);
}

// --- the main loop ---------------------------------------------------------

TEST(GamePass, AfterANewShipTheFormationMovesOneAttackerIn2000Passes) {
  Bench b;
  Raiders& g = *b.g;
  StartGame(g);
  ASSERT_EQ(GamePass(g), PassEnd::Continue);  // the wave and the first ship
  EXPECT_EQ(g.ship().flags, kActive);
  // The first pass sets up the wave and the ship and raises the hold, so no attacker has moved
  // yet.
  EXPECT_EQ(g.formation.attackersToMove, 45);
  for (int pass = 1; pass < 4001; ++pass) ASSERT_EQ(GamePass(g), PassEnd::Continue);
  // With the hold giving the formation one pass in 2000, only passes 2 and 2002 move an attacker
  // in these 4001 passes.
  EXPECT_EQ(g.formation.attackersToMove, 43);  // passes 2 and 2002
  GamePass(g);
  EXPECT_EQ(g.formation.attackersToMove, 42);  // pass 4002
}

TEST(GamePass, TheBottomReachedLosesEveryShip) {
  Bench b("wait 9000 Enter wait 100", true);
  Raiders& g = *b.g;
  StartGame(g);
  GamePass(g);
  ASSERT_EQ(g.ship().flags, kActive);
  // Two reserve ships besides the one in play, so three explosions are needed before spare falls
  // to -1.
  ASSERT_EQ(int8_t(g.ship().spare), 2);
  // One attacker left, just above the bottom.
  for (int i = kFirstAttacker; i < kFirstAttacker + kAttackerCount; ++i) {
    EraseSprite(g.video, g.objects[i].sprite, g.objects[i].screenAddress);
    g.objects[i].flags = 0;
  }
  RaiderObject& a = g.objects[kFirstAttacker + 20];
  a.flags = kActive;
  PlaceObject(a, ScreenAddress(181, 40));
  g.formation.marchDirection = march::Down;
  g.formation.descentCount = 8;
  g.formation.attackersToMove = 45;
  // Clearing the hold and the formation timer makes the very next pass march the lone attacker
  // down to the bottom.
  g.formation.currentAttacker = kFirstAttacker;
  g.play.hold = 0;
  g.play.holdCounter = 0;
  g.timers.formation = 0;
  // A bomb falling and the saucer flying: the hold waits for them, so they
  // must go on moving while the ships are lost.
  RaiderObject& bomb = g.objects[kFirstBomb];
  PlaceObject(bomb, ScreenAddress(60, 70));
  bomb.flags = kActive;
  g.play.bombsActive = 1;
  RaiderObject& saucer = g.saucer();
  saucer.flags = kActive;
  saucer.direction = 1;
  PlaceObject(saucer, ScreenAddress(16, 0));
  const uint64_t start = b.machine.tickCount();
  int passes = 0;
  while (GamePass(g) == PassEnd::Continue) ASSERT_LT(++passes, 100);
  EXPECT_EQ(bomb.flags, 0);
  EXPECT_EQ(saucer.flags, 0);
  EXPECT_EQ(int8_t(g.ship().spare), -1);  // every reserve ship brought in and lost
  EXPECT_GE(b.machine.tickCount() - start, 3u * 20 * 45);  // three explosions
  const auto trace = b.Trace();
  EXPECT_EQ(CountLines(trace, "text 0 16 3 \"Congratulations!!!\""), 1);
  // Icons stood at byte columns 25, 32 and 39, each 6 wide, so columns 25..45 must be dark.
  for (int row = 0; row < 16; ++row)
    for (int x = 25; x < 46; ++x) ASSERT_EQ(g.video[ScreenAddress(row, x)], 0);  // no icons left
}

}  // namespace
}  // namespace cometraiders
