// Collisions, torpedo explosions and the destruction of a ship.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "starduel/collisions.h"
#include "starduel/drawing.h"
#include "starduel/flow.h"
#include "starduel/match.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

// Tests the collision pass, torpedo explosions and ship destruction on a freshly started match, in
// which both ships begin with 31 shield units and the left ship sits at (160, 96). The helper
// `torpedo` makes a slot a live torpedo (state 1) whose drawn position equals its position and
// draws it, so the erase a hit performs restores the screen. The tests then call CheckCollisions,
// AnimateTorpedoExplosions, DestroyShip or MainLoopPass and check the objects, shields, scores,
// video bytes and speaker; state 0xFF marks an exploding torpedo and 0 a free slot.
class CollisionTest : public GameTest {
 protected:
  DuelObject& left = g.objects[kLeftShip];
  DuelObject& right = g.objects[kRightShip];
  void SetUp() override { StartMatch(g); }
  DuelObject& torpedo(int slot, int x, int y) {
    DuelObject& t = g.objects[slot];
    t.state = 1;
    t.x = t.drawnX = int16_t(x);
    t.y = t.drawnY = int16_t(y);
    t.energy = 40;
    DrawObject(g, slot);
    return t;
  }
};

// Slots 9 and 12 are within reach of the left ship and each costs 4 units, so 31 becomes 23; a hit
// torpedo starts exploding and is erased.
TEST_F(CollisionTest, TwoTorpedoesInOnePassCostEightShieldUnits) {
  torpedo(9, 165, 96);
  torpedo(12, 160, 90);
  torpedo(13, 160, 104);  // 8 away: a miss
  CheckCollisions(g);
  EXPECT_EQ(left.shields, 31 - 8);
  EXPECT_EQ(g.objects[9].state, 0xFF);
  EXPECT_EQ(g.objects[12].state, 0xFF);
  EXPECT_EQ(g.objects[9].drawn, 0);
  EXPECT_EQ(g.objects[13].state, 1);
}

// Torpedoes in slot 3 and in slot 10 both cost the right ship 4 units.
TEST_F(CollisionTest, OwnTorpedoCostsFour) {
  torpedo(3, 480, 290);
  CheckCollisions(g);
  EXPECT_EQ(right.shields, 27);
  EXPECT_EQ(g.objects[3].state, 0xFF);
  torpedo(10, 484, 286);
  CheckCollisions(g);
  EXPECT_EQ(right.shields, 23);
}

// Reach is strictly under 6 pixels, and once a torpedo is hit it is not matched again, so a second
// left torpedo is needed to take slot 10.
TEST_F(CollisionTest, ATorpedoMeetsOnlyTheFirstMatchingEnemyTorpedo) {
  torpedo(1, 300, 200);
  torpedo(9, 305, 200);   // within 6 of torpedo 1
  torpedo(10, 300, 205);  // also within 6 of torpedo 1, but 9 comes first
  torpedo(11, 306, 200);  // 6 away: never a hit
  CheckCollisions(g);
  EXPECT_EQ(g.objects[1].state, 0xFF);
  EXPECT_EQ(g.objects[9].state, 0xFF);
  EXPECT_EQ(g.objects[10].state, 1);
  EXPECT_EQ(g.objects[11].state, 1);
  torpedo(2, 301, 204);  // the next left torpedo takes torpedo 10
  CheckCollisions(g);
  EXPECT_EQ(g.objects[2].state, 0xFF);
  EXPECT_EQ(g.objects[10].state, 0xFF);
  EXPECT_EQ(g.objects[11].state, 1);
}

// Each ship takes half the other's velocity: left vx = -4 / 2, left vy = 1 / 2, right vx = 2.5 / 2
// = 1.25 (81920 in 16.16). Each is also pushed 2 pixels apart on both axes, from (160, 96) and
// (170, 100).
TEST_F(CollisionTest, ShipsBounceWithHalfTheOthersVelocity) {
  right.x = 170;
  right.y = 100;
  left.vx = 2;
  left.vxFraction = 0x8000;     // 2.5
  right.vx = -4;                 // -4
  right.vy = 1;
  CheckCollisions(g);
  EXPECT_EQ(Fixed(left.vx, left.vxFraction), -2 * 65536);
  EXPECT_EQ(Fixed(left.vy, left.vyFraction), 32768);
  EXPECT_EQ(Fixed(right.vx, right.vxFraction), 81920);  // 1.25
  EXPECT_EQ(left.x, 158);
  EXPECT_EQ(right.x, 172);
  EXPECT_EQ(left.y, 94);
  EXPECT_EQ(right.y, 102);
  EXPECT_EQ(left.redraw, 1);
  EXPECT_EQ(right.redraw, 1);
}

// The left ship's 2-pixel push from x = 1 wraps past 0 to 639.
TEST_F(CollisionTest, ShipPushWrapsOverTheWholeScreen) {
  left.x = 1;
  right.x = 10;
  right.y = 96;
  CheckCollisions(g);
  EXPECT_EQ(left.x, 639);
  EXPECT_EQ(right.x, 12);
}

// (330, 190) is 11 and 9 pixels from the centre (319, 199), inside the zone; x = 335 is exactly 16
// away, which does not count.
TEST_F(CollisionTest, PlanetDrainsShipsAndDestroysTorpedoesOnlyWhenOn) {
  left.x = 330;
  left.y = 190;
  torpedo(9, 305, 212);
  CheckCollisions(g);
  EXPECT_EQ(left.shields, 31);
  EXPECT_EQ(g.objects[9].state, 1);
  g.planetOptions = 1;
  CheckCollisions(g);
  CheckCollisions(g);  // a second pass of the same tick: the planet has drained this tick
  EXPECT_EQ(left.shields, 29);
  EXPECT_EQ(g.objects[9].state, 0xFF);
  GameTimerTick(g);
  CheckCollisions(g);
  EXPECT_EQ(left.shields, 27);
  GameTimerTick(g);
  left.x = 335;  // 16 away: outside
  CheckCollisions(g);
  EXPECT_EQ(left.shields, 27);
}

TEST_F(CollisionTest, ThePlanetDrainsTwoShieldUnitsATickWhateverThePassRate) {
  // A ship parked on the planet: 31 shield units last 16 ticks, not 4.
  g.planetOptions = 1;
  left.x = left.drawnX = 319;
  left.y = left.drawnY = 199;
  machine.setTimer(kTickDivisor, [this] { GameTimerTick(g); });
  // The passes before the first tick, then eight ticks' worth.
  for (int pass = 0; pass < 8 * kPassesPerTick; ++pass) MainLoopPass(g);
  // Nine drains of 2 units, 31 down to 13.
  EXPECT_EQ(left.shields, 31 - 2 * 9);
  EXPECT_EQ(right.shields, 31);
}

// `before` is taken after ExplodeTorpedo, so the 64th call must undo every frame the explosion
// drew in between.
TEST_F(CollisionTest, ExplosionRunsSixtyFourPassesAndLeavesNothing) {
  DuelObject& t = torpedo(5, 200, 150);
  ExplodeTorpedo(g, 5);
  const auto before = g.video.bytes();
  for (int pass = 1; pass <= 63; ++pass) {
    AnimateTorpedoExplosions(g);
    ASSERT_EQ(t.state, 0xFF) << pass;
    ASSERT_TRUE(g.soundFlags & kSoundTorpedoExplosion);
    if (pass == 32) {
      EXPECT_NE(g.video.bytes(), before);
    }
  }
  AnimateTorpedoExplosions(g);
  EXPECT_EQ(t.state, 0);
  EXPECT_EQ(t.explosionCounter, 0);
  EXPECT_FALSE(g.soundFlags & kSoundTorpedoExplosion);
  EXPECT_EQ(g.video.bytes(), before);
}

// Counts speaker changes with the timer gate off, which is how the ship explosion clicks the
// speaker directly.
struct Clicks : platform::SpeakerSink {
  int changes = 0;
  void speakerChanged(platform::Counts, const platform::SpeakerState& s) override {
    changes += !s.gate;
  }
};

// The right ship is erased and drawn again to capture the screen without it, which DestroyShip
// must leave behind.
TEST_F(CollisionTest, DestroyedShipExplodesCracklingAndTheOtherScores) {
  Clicks clicks;
  machine.speaker().setSink(&clicks);
  EraseObjectIfDrawn(g, kRightShip);
  const auto withoutRight = g.video.bytes();
  DrawObject(g, kRightShip);
  right.drive = 3;
  right.rotation = 2;
  platform::Counts start = machine.now();
  DestroyShip(g, kRightShip);
  EXPECT_EQ(g.scoreLeft, 1);
  EXPECT_EQ(g.scoreRight, 0);
  EXPECT_EQ(right.state, 0);
  EXPECT_EQ(right.drive, 0);
  EXPECT_EQ(right.rotation, 0);
  EXPECT_EQ(g.video.bytes(), withoutRight);  // the cloud is gone again
  EXPECT_EQ(machine.speaker().port61(), 0);
  EXPECT_GT(clicks.changes, 100);
  // 256 steps of half a tick, then the final pause.
  EXPECT_EQ(machine.now() - start, 128 * kTickCounts + kExplosionWaitTicks * kTickCounts);
  machine.speaker().setSink(nullptr);
}

// With sound off there are no clicks, but the score still goes to the other ship.
TEST_F(CollisionTest, ExplosionIsSilentWithSoundOff) {
  Clicks clicks;
  machine.speaker().setSink(&clicks);
  g.soundOn = 0;
  DestroyShip(g, kLeftShip);
  EXPECT_EQ(clicks.changes, 0);
  EXPECT_EQ(g.scoreRight, 1);
  machine.speaker().setSink(nullptr);
}

// The pass ends the match by throwing Abandon towards the menu; the left ship is destroyed and
// scored first, and the right ship stays alive.
TEST_F(CollisionTest, BothShieldsNegativeDestroysOnlyTheLeftShip) {
  left.shields = -1;
  right.shields = -3;
  try {
    MainLoopPass(g);
    FAIL() << "the match must end";
  } catch (const Abandon& a) {
    EXPECT_EQ(a.next, Stage::Menu);
  }
  EXPECT_EQ(g.scoreRight, 1);
  EXPECT_EQ(g.scoreLeft, 0);
  EXPECT_EQ(left.state, 0);
  EXPECT_EQ(right.state, 1);
}

}  // namespace
}  // namespace starduel
