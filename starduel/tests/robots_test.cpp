// The robot players and their aim.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "starduel/match.h"
#include "starduel/robots.h"

namespace starduel {
namespace {

// One row of the heading table: a vector (dx, dy) and the heading expected for it, on a scale
// where 0 is +x, 64 is +y (down), 128 is -x and 192 is -y.
struct HeadingCase {
  const char* name;
  int16_t dx, dy;
  uint8_t heading;
};
// Lets gtest name a failing row by its name rather than by its bytes.
void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.name; }

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, Towards) { EXPECT_EQ(HeadingTowards(GetParam().dx, GetParam().dy), GetParam().heading); }

// The slope 0.41 rows mirror heading 15 into each quadrant: steep gives 64 - 15 = 49, left 128 -
// 15 = 113, up-left 128 + 15 = 143, up 256 - 15 = 241; the zero vector is pinned at 32.
INSTANTIATE_TEST_SUITE_P(
    Table, Heading,
    ::testing::Values(HeadingCase{"right", 50, 0, 0}, HeadingCase{"down", 0, 50, 64}, HeadingCase{"left", -50, 0, 128},
                      HeadingCase{"up", 0, -50, 192}, HeadingCase{"diagonalDownRight", 30, 30, 32},
                      HeadingCase{"diagonalUpLeft", -30, -30, 160}, HeadingCase{"diagonalUpRight", 30, -30, 224},
                      // q = (41 * 65536 / 100) / 2 = 13434, between entries 15 (12640) and 16 (13573).
                      HeadingCase{"slope041", 100, 41, 15}, HeadingCase{"steep", 41, 100, 49},
                      HeadingCase{"slope041Left", -100, 41, 113}, HeadingCase{"slope041UpLeft", -100, -41, 143},
                      HeadingCase{"slope041Up", 100, -41, 241}, HeadingCase{"zero", 0, 0, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins both ends of the table and entries 15 and 16, which bracket the slope 0.41 quotient used
// above.
TEST(Atan, TableEntries) {
  EXPECT_EQ(AtanTable()[0], 0);
  EXPECT_EQ(AtanTable()[15], 12640);
  EXPECT_EQ(AtanTable()[16], 13573);
  EXPECT_EQ(AtanTable()[31], 31197);
}

// Tick 1 is not a multiple of four, so the shield and energy transfers the robots request have no
// effect unless a test changes tickCount.
class RobotTest : public GameTest {
 protected:
  DuelObject& left = g.objects[kLeftShip];
  DuelObject& right = g.objects[kRightShip];
  void SetUp() override {
    StartMatch(g);
    g.tickCount = 1;  // no energy transfer on this tick
  }
};

TEST_F(RobotTest, DefensiveRobotWithZeroEnergyOnlyBalancesAndStopsItsEngines) {
  left.energy = 0;
  left.drive = 1;
  right.x = 170, right.y = 100;  // a threat within reach
  auto random = g.random;
  DefensiveRobot(g);
  EXPECT_EQ(left.drive, 0);
  EXPECT_EQ(left.phaserTimer, -1);
  EXPECT_EQ(left.heading, 0);
  EXPECT_EQ(g.random, random);  // no random decisions were drawn
  // At tick 4, with the threat moved far off, the robot turns one shield unit into energy: shields
  // go from 31 to 30 and energy from 0 to 1.
  g.tickCount = 4;  // shields above 0 refill the energy on every fourth tick
  right.x = 480, right.y = 288;
  DefensiveRobot(g);
  EXPECT_EQ(left.energy, 1);
  EXPECT_EQ(left.shields, 30);
}

// The left ship sits at (160, 96). A torpedo in slot 9 straight below it is ignored at 96 pixels
// and shot at 95, which turns the ship to heading 64 and costs one unit of energy.
TEST_F(RobotTest, DefensiveRobotShootsAThreatWithin96Pixels) {
  g.objects[9].state = 1;
  g.objects[9].x = 160;
  g.objects[9].y = 96 + 96;  // 96 away: ignored
  DefensiveRobot(g);
  EXPECT_EQ(left.phaserTimer, -1);
  EXPECT_EQ(left.heading, 0);
  g.objects[9].y = 96 + 95;
  DefensiveRobot(g);
  EXPECT_EQ(left.heading, 64);  // straight down at it
  EXPECT_EQ(left.redraw, 1);
  EXPECT_EQ(left.phaserTimer, 24);
  EXPECT_EQ(left.energy, 126);
}

// The torpedo is 54 pixels below and the ship 60 to the right, yet the robot turns to heading 0
// and fires at the ship.
TEST_F(RobotTest, DefensiveRobotPrefersTheShipToItsTorpedoes) {
  g.objects[9].state = 1;
  g.objects[9].x = 160, g.objects[9].y = 150;
  right.x = 220, right.y = 96;
  DefensiveRobot(g);
  EXPECT_EQ(left.heading, 0);
  EXPECT_EQ(left.phaserTimer, 24);
}

// From (480, 288) to (480, 100) is straight up, heading 192, even though the left ship's state is
// 0.
TEST_F(RobotTest, OffensiveRobotAimsAtTheLeftShipEvenInHyperspace) {
  left.state = 0;  // its jump target
  left.x = 480;
  left.y = 100;
  OffensiveRobot(g);
  EXPECT_EQ(right.heading, 192);
  EXPECT_EQ(right.rotation, 0);
}

// The expected heading runs from the right ship's start at (480, 288) to the left ship's at (160,
// 96).
TEST_F(RobotTest, OffensiveRobotWithZeroEnergyStopsEnginesAndReleasesThePhotonKey) {
  right.energy = 0;
  right.drive = 1;
  right.latches = 1;
  OffensiveRobot(g);
  EXPECT_EQ(right.drive, 0);
  EXPECT_EQ(right.latches, 0);
  EXPECT_EQ(right.heading, HeadingTowards(160 - 480, 96 - 288));  // it still aims
}

// Tick 0 allows a transfer. The right robot with full energy moves one unit into shields (31 to
// 32); the left robot, with shields well above energy, moves one back (60 to 59).
TEST_F(RobotTest, RobotsBalanceShieldsAndEnergy) {
  g.tickCount = 0;
  right.shields = 31, right.energy = 127;
  OffensiveRobot(g);
  EXPECT_EQ(right.shields, 32);
  left.shields = 60, left.energy = 20;
  DefensiveRobot(g);
  EXPECT_EQ(left.shields, 59);
}

// 20000 passes should give about 20000 * 8 / 256 = 625 shots, with a tolerance of 200. Slots 9 to
// 15 and the ship are reset on each pass so that every pass starts alike.
TEST_F(RobotTest, OffensiveRobotFiresAtTheRatesOfItsDice) {
  // Far away (no axis within 96): photons only, on about 8 passes in 256.
  int photons = 0, phasers = 0, passes = 20000;
  for (int pass = 0; pass < passes; ++pass) {
    right.energy = 100;
    right.x = 480, right.y = 288;
    right.phaserTimer = -1;
    for (int slot = 9; slot <= 15; ++slot) g.objects[slot].state = 0;
    OffensiveRobot(g);
    photons += g.objects[9].state == 1;
    phasers += right.phaserTimer == 24;
  }
  EXPECT_EQ(phasers, 0);
  EXPECT_NEAR(photons, passes * 8 / 256, passes / 100);
  // Close on both axes: phasers instead.
  photons = phasers = 0;
  // At (450, 260) the left ship is 30 and 28 pixels from the right ship, inside 96 on both axes.
  left.x = 450, left.y = 260;
  for (int pass = 0; pass < passes; ++pass) {
    right.energy = 100;
    right.x = 480, right.y = 288;
    right.phaserTimer = -1;
    right.state = 1;
    for (int slot = 9; slot <= 15; ++slot) g.objects[slot].state = 0;
    OffensiveRobot(g);
    photons += g.objects[9].state == 1;
    phasers += right.phaserTimer == 24;
  }
  EXPECT_EQ(photons, 0);
  EXPECT_NEAR(phasers, passes * 8 / 256, passes / 100);
}

}  // namespace
}  // namespace starduel
