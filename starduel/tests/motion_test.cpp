// Motion: thrust and its speed limit, wrap-around, gravity, hyperspace.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "starduel/controls.h"
#include "starduel/match.h"
#include "starduel/motion.h"
#include "starduel/trig.h"

namespace starduel {
namespace {

// Scan code of the left player's hyperspace key; keyState holds the code itself while the key is
// down and the code with bit 7 set once it is up, as the tests below write it.
constexpr uint8_t kX = 0x2D;

// Joins the whole part and its 1/65536 fraction into one value, so velocities are compared in
// 1/65536 pixel a tick; vx 0 with fraction 4095 reads as 4095.
int32_t VelocityX(const DuelObject& o) { return Fixed(o.vx, o.vxFraction); }
int32_t VelocityY(const DuelObject& o) { return Fixed(o.vy, o.vyFraction); }

// A full turn is 256 steps and the table peaks at ±32767; entry 32 is an eighth of a turn, 32767 ·
// sin 45° ≈ 23170.
TEST(Trig, SineTableEntries) {
  EXPECT_EQ(Sine(0), 0);
  EXPECT_EQ(Sine(64), 32767);
  EXPECT_EQ(Sine(192), -32767);
  EXPECT_EQ(Sine(128), 0);
  EXPECT_EQ(Sine(32), 23170);
  EXPECT_EQ(Cosine(0), 32767);
  EXPECT_EQ(Cosine(128), -32767);
  EXPECT_EQ(Cosine(64), 0);
}

// Every test starts with a live left ship holding 100 energy; tickCount 1 keeps DriveShip's
// every-32-ticks charge from falling on the first call.
class MotionTest : public GameTest {
 protected:
  DuelObject& ship = g.objects[kLeftShip];
  void SetUp() override {
    ship.state = 1;
    ship.energy = 100;
    g.tickCount = 1;  // not a charging tick
  }
};

// Cosine(0) is 32767 and 32767 >> 3 is 4095, added once per tick.
TEST_F(MotionTest, ThrustAtHeadingZeroAddsAnEighthOfTheCosine) {
  ship.drive = 1;
  for (int tick = 1; tick <= 10; ++tick) {
    DriveShip(g, kLeftShip);
    EXPECT_EQ(VelocityX(ship), tick * 4095);
    EXPECT_EQ(VelocityY(ship), 0);
  }
}

// 65000 + 4095 = 69095 = 65536 + 3559: the limit keeps the whole part at 7 but still stores the
// new fraction 3559.
TEST_F(MotionTest, SpeedLimitKeepsTheWholePartAndTakesTheNewFraction) {
  ship.drive = 1;
  ship.vx = 7;
  ship.vxFraction = 65000;
  DriveShip(g, kLeftShip);  // 7 + 65000/65536 + 4095/65536 would be 8 + 3559/65536
  EXPECT_EQ(ship.vx, 7);
  EXPECT_EQ(ship.vxFraction, 3559);
  // Under steady thrust the whole part never leaves 7.
  int highest = 0;
  for (int tick = 0; tick < 1000; ++tick) {
    DriveShip(g, kLeftShip);
    highest = std::max<int>(highest, ship.vx);
    ASSERT_LE(ship.vx, 7);
  }
  EXPECT_EQ(highest, 7);
}

// The shift rounds down, so backward thrust is 4096 rather than 4095, and the whole part bottoms
// out at -7, not -8.
TEST_F(MotionTest, SpeedLimitAtHeading128NeverBelowMinusSeven) {
  ship.drive = 1;
  ship.heading = 128;
  DriveShip(g, kLeftShip);
  EXPECT_EQ(VelocityX(ship), -4096);  // -32767 shifted right by 3
  int lowest = 0;
  for (int tick = 0; tick < 1000; ++tick) {
    DriveShip(g, kLeftShip);
    lowest = std::min<int>(lowest, ship.vx);
  }
  EXPECT_EQ(lowest, -7);
  EXPECT_EQ(VelocityY(ship), 0);
}

// Drive 3 is impulse and cloak together; each takes one unit on a tick that is a multiple of 32,
// so 100 becomes 98, and tick 33 takes nothing.
TEST_F(MotionTest, EnginesAndCloakChargeEvery32Ticks) {
  ship.drive = 3;
  g.tickCount = 32;
  DriveShip(g, kLeftShip);
  EXPECT_EQ(ship.energy, 98);
  g.tickCount = 33;
  DriveShip(g, kLeftShip);
  EXPECT_EQ(ship.energy, 98);
}

// The unit that brings energy to 0 stops the thrust on that same tick. At 0 the charge still runs,
// so energy goes negative to -2 and thrust adds 4095 again.
TEST_F(MotionTest, LastImpulseUnitStopsThrustAndCloakChargeThatTick) {
  ship.drive = 3;
  ship.energy = 1;
  g.tickCount = 64;
  DriveShip(g, kLeftShip);
  EXPECT_EQ(ship.energy, 0);
  EXPECT_EQ(VelocityX(ship), 0);
  g.tickCount = 96;  // with energy 0 both charge again
  DriveShip(g, kLeftShip);
  EXPECT_EQ(ship.energy, -2);
  EXPECT_EQ(VelocityX(ship), 4095);
}

// The start position and velocity on each axis, and the position expected after one MoveObject
// call.
struct WrapCase {
  const char* name;
  int16_t x, vx;
  int16_t expectedX;
  int16_t y, vy;
  int16_t expectedY;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class Wrap : public MotionTest, public ::testing::WithParamInterface<WrapCase> {};

// redraw is expected only when the position changed in this move.
TEST_P(Wrap, MovesOntoTheTorus) {
  const WrapCase& c = GetParam();
  ship.x = ship.drawnX = c.x;
  ship.y = ship.drawnY = c.y;
  ship.vx = c.vx;
  ship.vy = c.vy;
  MoveObject(g, kLeftShip);
  EXPECT_EQ(ship.x, c.expectedX);
  EXPECT_EQ(ship.y, c.expectedY);
  EXPECT_EQ(ship.redraw, (c.expectedX != c.x || c.expectedY != c.y) ? 1 : 0);
}

// The playfield spans x 8..631 and y 8..391, 624 by 384 pixels. Stepping from 8 to 7 wraps x to
// 631 and y to 391, and 632 wraps to 8.
INSTANTIATE_TEST_SUITE_P(Table, Wrap,
                         ::testing::Values(WrapCase{"leftEdge", 8, -1, 631, 8, -1, 391},
                                           WrapCase{"rightEdge", 631, 1, 8, 391, 1, 8},
                                           // Past 0 in one tick: +640 first, then -624.
                                           WrapCase{"minusThree", 9, -12, 13, 9, -12, 13},
                                           WrapCase{"inside", 100, 3, 103, 200, -5, 195},
                                           WrapCase{"atRest", 100, 0, 100, 200, 0, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two halves, 0x8000 + 0x8000, carry one whole pixel and leave fraction 0.
TEST_F(MotionTest, FractionsCarryIntoThePosition) {
  ship.x = ship.drawnX = 100;
  ship.xFraction = 0x8000;
  ship.vxFraction = 0x8000;
  MoveObject(g, kLeftShip);
  EXPECT_EQ(ship.x, 101);
  EXPECT_EQ(ship.xFraction, 0);
  EXPECT_EQ(ship.redraw, 1);
}

// At the centre (319, 199) the pull is zero, so nothing ever moves the ship.
TEST_F(MotionTest, RestingAtTheCentreUnderGravityStaysThere) {
  ship.x = ship.drawnX = 319;
  ship.y = ship.drawnY = 199;
  for (int tick = 0; tick < 2000; ++tick) {
    MoveObject(g, kLeftShip);
    ApplyGravity(g, kLeftShip);
  }
  EXPECT_EQ(ship.x, 319);
  EXPECT_EQ(ship.y, 199);
  EXPECT_EQ(VelocityX(ship), 0);
  EXPECT_EQ(VelocityY(ship), 0);
}

// One pixel off the centre adds 8 to the velocity, so 100 pixels gives -800. The loop stops at the
// second sign change of the velocity, which is one full swing out to about x 219 and back.
TEST_F(MotionTest, GravityPullsLikeASpringWithAPeriodOfAbout569Ticks) {
  ship.x = ship.drawnX = 419;
  ship.y = ship.drawnY = 199;
  ApplyGravity(g, kLeftShip);
  EXPECT_EQ(VelocityX(ship), -800);  // (319 - 419) * 8
  EXPECT_EQ(VelocityY(ship), 0);
  // Count the ticks until the velocity turns back towards the centre at the start side.
  int ticks = 1, minX = 419, turns = 0;
  bool towardsCentre = true;
  for (; ticks < 2000 && turns < 2; ++ticks) {
    MoveObject(g, kLeftShip);
    ApplyGravity(g, kLeftShip);
    minX = std::min<int>(minX, ship.x);
    bool now = VelocityX(ship) < 0;
    if (now != towardsCentre) ++turns;
    towardsCentre = now;
  }
  EXPECT_NEAR(ticks, 569, 3);
  EXPECT_NEAR(minX, 219, 3);
}

// A jump costs 8 energy (20 becomes 12 below), so 7 is too little. The call still sets latch bit
// 2, and while it is set even 8 energy does not jump.
TEST_F(MotionTest, HyperspaceWithSevenEnergySetsTheLatchButDoesNotJump) {
  ship.x = ship.drawnX = 160;
  ship.y = ship.drawnY = 96;
  ship.energy = 7;
  StartHyperspace(g, kLeftShip);
  EXPECT_EQ(ship.latches, 2);
  EXPECT_EQ(ship.state, 1);
  EXPECT_EQ(ship.energy, 7);
  EXPECT_EQ(g.hyperCounterLeft, 0);
  ship.energy = 8;  // the key is still held: no jump
  StartHyperspace(g, kLeftShip);
  EXPECT_EQ(ship.state, 1);
}

// Only a release followed by a new press clears the latch. That press jumps and spends 8 of the 20
// units.
TEST_F(MotionTest, HoldingTheHyperspaceKeyJumpsOnce) {
  StartMatch(g);
  DuelObject& s = g.objects[kLeftShip];
  s.energy = 7;
  g.keyState[kX] = kX;
  ShipControls(g, kLeftShip);
  EXPECT_EQ(s.state, 1);
  s.energy = 20;
  ShipControls(g, kLeftShip);  // still held
  EXPECT_EQ(s.state, 1);
  g.keyState[kX] = kX | 0x80;
  ShipControls(g, kLeftShip);
  g.keyState[kX] = kX;
  ShipControls(g, kLeftShip);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.energy, 12);
}

// The fixed random state makes the target repeatable. The velocity is the distance times 1024,
// which is 65536 / 64, so 64 moves cover the distance.
TEST_F(MotionTest, JumpReturnsAfter64TicksAtTheFirstParticle) {
  ship.x = ship.drawnX = 160;
  ship.y = ship.drawnY = 96;
  ship.vx = 3;
  ship.energy = 20;
  ship.drawn = 1;
  g.random = {0, 1, 2, 3, 4, 5};
  StartHyperspace(g, kLeftShip);
  EXPECT_EQ(ship.state, 0);
  EXPECT_EQ(ship.redraw, 0);
  EXPECT_EQ(ship.energy, 12);
  EXPECT_EQ(g.hyperCounterLeft, 1);
  EXPECT_TRUE(g.soundFlags & kSoundHyperspace);
  const int targetX = ship.x, targetY = ship.y;
  EXPECT_GE(targetX, 8);
  EXPECT_LT(targetX, 632);
  // The velocity carries the ship to the target in 64 ticks.
  EXPECT_EQ(VelocityX(ship), (targetX - 160) * 1024);
  EXPECT_EQ(VelocityY(ship), (targetY - 96) * 1024);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(g.particles[i].px, 160);
    EXPECT_EQ(g.particles[i].py, 96);
  }
  for (int tick = 1; tick <= 63; ++tick) {
    AnimateHyperspace(g);
    ASSERT_EQ(ship.state, 0) << tick;
  }
  EXPECT_EQ(g.hyperCounterLeft, 64);
  const Particle first = g.particles[0];
  // 63 moves of the ship's velocity; the particle's own spread out and back cancels but for one step.
  EXPECT_NEAR(first.px, 160 + (targetX - 160) * 63 / 64, 2);
  EXPECT_NEAR(first.py, 96 + (targetY - 96) * 63 / 64, 4);
  AnimateHyperspace(g);
  EXPECT_EQ(ship.state, 1);
  EXPECT_EQ(ship.redraw, 1);
  EXPECT_EQ(g.hyperCounterLeft, 0);
  EXPECT_EQ(ship.x, first.px);
  EXPECT_EQ(ship.drawnX, first.px);
  EXPECT_EQ(ship.y, first.py);
  EXPECT_EQ(VelocityX(ship), 0);
  EXPECT_EQ(VelocityY(ship), 0);
  EXPECT_EQ(ship.xFraction, 0);
  EXPECT_FALSE(g.soundFlags & kSoundHyperspace);
  // Every particle pixel was erased again: only the ship's sprite... which is not drawn here.
  for (uint8_t b : g.video.bytes()) ASSERT_EQ(b, 0);
}

// The right ship fills particles 32..63 only. Its neighbours 31 and 64 keep the fixture's 0.
TEST_F(MotionTest, TheRightShipUsesParticles32To63) {
  DuelObject& r = g.objects[kRightShip];
  r.state = 1;
  r.energy = 50;
  r.x = r.drawnX = 480;
  r.y = r.drawnY = 288;
  StartHyperspace(g, kRightShip);
  EXPECT_EQ(g.hyperCounterRight, 1);
  EXPECT_EQ(g.particles[31].px, 0);
  EXPECT_EQ(g.particles[32].px, 480);
  EXPECT_EQ(g.particles[63].py, 288);
  EXPECT_EQ(g.particles[64].px, 0);
}

// Offsets are asymmetric, +15 against -16, because negative values round down. 131068 is 4 ×
// 32767, just under 2 × 65536.
TEST(Launch, OffsetsAndVector) {
  EXPECT_EQ(LaunchOffsetX(0), 15);
  EXPECT_EQ(LaunchOffsetX(128), -16);
  EXPECT_EQ(LaunchOffsetY(64), 15);
  EXPECT_EQ(LaunchOffsetY(192), -16);
  EXPECT_EQ(LaunchOffsetY(0), 0);
  EXPECT_EQ(LaunchVector(0).x, 131068);  // almost exactly 2 pixels a tick
  EXPECT_EQ(LaunchVector(0).y, 0);
  EXPECT_EQ(LaunchVector(192).y, -131068);
}

}  // namespace
}  // namespace starduel
