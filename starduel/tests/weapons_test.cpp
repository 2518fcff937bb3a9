// Energy, photon torpedoes, phasers and their beam.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "starduel/drawing.h"
#include "starduel/energy.h"
#include "starduel/match.h"
#include "starduel/screens.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

// Each test starts from a fresh match; the expectations below rely on the ships starting at (160,
// 96) and (480, 288) with shields 31 and energy 127.
class WeaponsTest : public GameTest {
 protected:
  DuelObject& left = g.objects[kLeftShip];
  DuelObject& right = g.objects[kRightShip];
  void SetUp() override { StartMatch(g); }
};

// --- energy ------------------------------------------------------------------

struct RechargeCase {
  // The energy before and after one recharge, applied to both ships.
  int8_t before, after;
};
void PrintTo(const RechargeCase& c, std::ostream* os) { *os << int(c.before) << " -> " << int(c.after); }

class Recharge : public WeaponsTest, public ::testing::WithParamInterface<RechargeCase> {};

// Only -1 and the values from 1 to 126 gain a unit; 0, -2, -128 and the cap of 127 stay as they
// are.
TEST_P(Recharge, AddsOneUnlessZeroOrItWouldTurnNegative) {
  left.energy = GetParam().before;
  right.state = 0;  // whatever the state
  right.energy = GetParam().before;
  RechargeEnergy(g);
  EXPECT_EQ(left.energy, GetParam().after);
  EXPECT_EQ(right.energy, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, Recharge,
                         ::testing::Values(RechargeCase{127, 127}, RechargeCase{126, 127}, RechargeCase{1, 2},
                                           RechargeCase{0, 0}, RechargeCase{-1, 0}, RechargeCase{-2, -2},
                                           RechargeCase{-128, -128}));

// Tick 5 moves nothing and tick 8 moves one unit to shields. Two calls to TransferToEnergy on tick
// 8 move only one unit back, tick 9 moves none, and the next move comes at tick 12.
TEST_F(WeaponsTest, TransfersActOnlyInTicksThatAreMultiplesOfFour) {
  left.energy = 100;
  g.tickCount = 5;
  TransferToShields(g, kLeftShip);
  EXPECT_EQ(left.shields, 31);
  g.tickCount = 8;
  TransferToShields(g, kLeftShip);
  EXPECT_EQ(left.shields, 32);
  EXPECT_EQ(left.energy, 99);
  TransferToEnergy(g, kLeftShip);
  TransferToEnergy(g, kLeftShip);  // the same tick: one unit each way
  EXPECT_EQ(left.shields, 31);
  EXPECT_EQ(left.energy, 100);
  GameTimerTick(g);  // tick 9
  TransferToEnergy(g, kLeftShip);
  EXPECT_EQ(left.shields, 31);
  for (int tick = 10; tick <= 12; ++tick) GameTimerTick(g);
  TransferToEnergy(g, kLeftShip);
  EXPECT_EQ(left.shields, 30);
  EXPECT_EQ(left.energy, 101);
}

// kPassesPerTick passes make one tick and the machine timer runs GameTimerTick, so 40 ticks' worth
// of main-loop passes with C held move exactly ten units.
TEST_F(WeaponsTest, AHeldEnergyKeyMovesOneUnitEveryFourTicksWhateverThePassRate) {
  // Shield energy (C) held for 40 ticks of passes: ten qualifying ticks.
  left.energy = 100;
  g.tickCount = 1;  // just after a qualifying tick: ticks 4, 8, ..., 40 qualify
  machine.setTimer(kTickDivisor, [this] { GameTimerTick(g); });
  g.keyState[0x2E] = 0x2E;  // C down
  for (int pass = 0; pass < 40 * kPassesPerTick; ++pass) MainLoopPass(g);
  EXPECT_EQ(left.shields, 31 + 10);
  EXPECT_EQ(left.energy, 100 - 10);
}

// Energy at 127 blocks a move into energy, shields at 127 block a move into shields, and an empty
// side gives nothing.
TEST_F(WeaponsTest, TransfersStopAtTheLimits) {
  g.tickCount = 0;
  left.energy = 127;
  TransferToEnergy(g, kLeftShip);  // energy is full
  EXPECT_EQ(left.shields, 31);
  left.shields = 127;
  left.energy = 5;
  TransferToShields(g, kLeftShip);  // shields are full
  EXPECT_EQ(left.energy, 5);
  left.shields = 0;
  TransferToEnergy(g, kLeftShip);
  EXPECT_EQ(left.energy, 5);
  left.energy = 0;
  TransferToShields(g, kLeftShip);
  EXPECT_EQ(left.shields, 0);
}

// Shields of 15 raise the warning and 16 do not. Each call flips the low-shield letter; a ship
// that recovers gets its letter shown again, and a ship in state 0 is skipped.
TEST_F(WeaponsTest, LowShieldsWarnAndBlinkTheirLetter) {
  left.shields = 15;
  right.shields = 16;
  ShieldWarning(g);
  EXPECT_TRUE(g.soundFlags & kSoundWarning);
  EXPECT_FALSE(StatusLetterShown(g, LeftShieldLetter));
  EXPECT_TRUE(StatusLetterShown(g, RightShieldLetter));
  ShieldWarning(g);
  EXPECT_TRUE(StatusLetterShown(g, LeftShieldLetter));
  ShieldWarning(g);
  EXPECT_FALSE(StatusLetterShown(g, LeftShieldLetter));
  left.shields = 40;  // recovered: the letter shows again, the warning stops
  ShieldWarning(g);
  EXPECT_TRUE(StatusLetterShown(g, LeftShieldLetter));
  EXPECT_FALSE(g.soundFlags & kSoundWarning);
  left.state = 0;  // in hyperspace: left as it is
  left.shields = 3;
  ShieldWarning(g);
  EXPECT_TRUE(StatusLetterShown(g, LeftShieldLetter));
  EXPECT_FALSE(g.soundFlags & kSoundWarning);
}

// --- photon torpedoes -------------------------------------------------------------

TEST_F(WeaponsTest, PhotonStartsAheadOfTheShipWithItsVelocityPlusTwoPixels) {
  // With the left ship at (160, 96) and heading 0, the torpedo starts 15 pixels ahead at x 175
  // with a 16.16 velocity of 0x14000 + 131068 and 40 units of life; the shot costs one unit of
  // energy and sets the latch.
  left.vx = 1;
  left.vxFraction = 0x4000;
  FirePhoton(g, kLeftShip);
  const DuelObject& t = g.objects[1];
  EXPECT_EQ(t.state, 1);
  EXPECT_EQ(t.x, 175);
  EXPECT_EQ(t.drawnX, 175);
  EXPECT_EQ(t.y, 96);
  EXPECT_EQ(t.heading, 0);
  EXPECT_EQ(Fixed(t.vx, t.vxFraction), 0x14000 + 131068);
  EXPECT_EQ(t.energy, 40);
  EXPECT_EQ(t.drawn, 1);
  EXPECT_EQ(left.energy, 126);
  EXPECT_EQ(left.latches, 1);
  EXPECT_TRUE(g.soundFlags & kSoundPhoton);

  FirePhoton(g, kRightShip);  // heading 128: 16 pixels to the left
  EXPECT_EQ(g.objects[9].x, 464);
  EXPECT_EQ(g.objects[9].y, 288);
}

TEST_F(WeaponsTest, PhotonLaunchPlaceWrapsOntoThePlayfield) {
  left.x = 625;
  FirePhoton(g, kLeftShip);
  EXPECT_EQ(g.objects[1].x, 640 - 624);  // 625 + 15 = 640 -> 16
}

// The latch blocks a second shot until it is cleared; a slot in state 0xFF counts as taken, so the
// third shot goes to slot 3.
TEST_F(WeaponsTest, PhotonFiresOncePerPressAndUsesTheFirstFreeSlot) {
  FirePhoton(g, kLeftShip);
  FirePhoton(g, kLeftShip);  // the key was not released
  EXPECT_EQ(g.objects[2].state, 0);
  left.latches = 0;
  g.objects[2].state = 0xFF;  // exploding: not free
  FirePhoton(g, kLeftShip);
  EXPECT_EQ(g.objects[3].state, 1);
}

// With slots 1 to 7 all busy, the press still sets the latch but spends no energy.
TEST_F(WeaponsTest, PhotonWithoutAFreeSlotOnlySetsTheLatch) {
  for (int slot = 1; slot <= 7; ++slot) g.objects[slot].state = 1;
  FirePhoton(g, kLeftShip);
  EXPECT_EQ(left.latches, 1);
  EXPECT_EQ(left.energy, 127);
}

// Counting from tick 0, -1 stays until tick 255 and recharges to 0 on tick 256; 0 then never
// recharges, while the right ship stays at 127.
TEST_F(WeaponsTest, PhotonAtZeroEnergyLeavesMinusOneThenRechargesToZeroAndStays) {
  left.energy = 0;
  g.tickCount = 0;
  FirePhoton(g, kLeftShip);
  EXPECT_EQ(left.energy, -1);
  left.latches = 0;
  FirePhoton(g, kLeftShip);  // negative energy: nothing
  EXPECT_EQ(g.objects[2].state, 0);
  for (int tick = 1; tick <= 255; ++tick) GameTimerTick(g);
  EXPECT_EQ(left.energy, -1);
  GameTimerTick(g);  // tick 256
  EXPECT_EQ(left.energy, 0);
  for (int tick = 0; tick < 512; ++tick) GameTimerTick(g);
  EXPECT_EQ(left.energy, 0);
  EXPECT_EQ(right.energy, 127);
}

// 640 ticks are 40 units of 16 ticks. The torpedo keeps state 1 until the next main-loop pass
// redraws it, and then it turns to 0xFF and is erased.
TEST_F(WeaponsTest, TorpedoLivesForty16TickUnitsThenExplodesWhenRedrawn) {
  FirePhoton(g, kLeftShip);
  DuelObject& t = g.objects[1];
  g.tickCount = 0;
  int ticks = 0;
  while (t.energy > 0 && ticks < 1000) {
    GameTimerTick(g);
    ++ticks;
  }
  EXPECT_EQ(ticks, 640);
  EXPECT_EQ(t.state, 1);
  t.redraw = 1;
  MainLoopPass(g);
  EXPECT_EQ(t.state, 0xFF);
  EXPECT_EQ(t.drawn, 0);
}

// --- phasers --------------------------------------------------------------------

TEST_F(WeaponsTest, PhaserCycleShowsTheBeamThenCoolsDown) {
  // A snapshot of rows 90 to 99, 80 bytes each: the band the left ship's heading-0 beam crosses.
  auto beamRows = [&] {
    std::vector<uint8_t> bytes;
    for (int y = 90; y < 100; ++y)
      for (int col = 0; col < 80; ++col) bytes.push_back(g.video.read(rowOffset[y] + col));
    return bytes;
  };
  auto before = beamRows();
  // Firing costs one unit of energy, sets the timer to 24 and draws 96 beam pixels.
  FirePhaser(g, kLeftShip);
  EXPECT_EQ(left.phaserTimer, 24);
  EXPECT_EQ(left.energy, 126);
  EXPECT_EQ(left.beamPixels, 96);
  EXPECT_TRUE(g.soundFlags & kSoundPhaser);
  EXPECT_NE(beamRows(), before);
  FirePhaser(g, kLeftShip);  // not ready
  EXPECT_EQ(left.energy, 126);
  // Ten counts bring the timer to 20, where it holds until a main-loop pass erases the beam;
  // twenty more counts take it from 19 to -1, ready to fire again.
  for (int i = 0; i < 10; ++i) CountPhaserTimers(g);
  EXPECT_EQ(left.phaserTimer, 20);  // waits for the main loop
  MainLoopPass(g);
  EXPECT_EQ(left.phaserTimer, 19);
  EXPECT_EQ(beamRows(), before);  // the beam is gone
  for (int i = 0; i < 20; ++i) CountPhaserTimers(g);
  EXPECT_EQ(left.phaserTimer, -1);
  FirePhaser(g, kLeftShip);
  EXPECT_EQ(left.phaserTimer, 24);
}

// At zero energy nothing changes: the timer is not set and no energy is spent.
TEST_F(WeaponsTest, PhaserNeedsOneUnitOfEnergy) {
  left.energy = 0;
  FirePhaser(g, kLeftShip);
  EXPECT_EQ(left.phaserTimer, -1);
  EXPECT_EQ(left.energy, 0);
}

// Steps 9 to 96 are lit, x 109 to 196, and DrawBeam returns 96.
TEST_F(WeaponsTest, BeamStartsNinePixelsOutAndDrawsUpTo96Steps) {
  EraseObjectIfDrawn(g, kLeftShip);
  EraseObjectIfDrawn(g, kRightShip);
  ClearDuelScreen(g);
  int n = DrawBeam(g, 100, 50, 0, 96, true);
  EXPECT_EQ(n, 96);
  for (int x = 95; x < 210; ++x) EXPECT_EQ(g.video.pixel(x, 50), x >= 109 && x <= 196) << x;
}

// 620 + 40 = 660 wraps to x 20, the last lit pixel.
TEST_F(WeaponsTest, BeamWrapsOverTheWholeScreen) {
  ClearDuelScreen(g);
  DrawBeam(g, 620, 50, 0, 40, false);
  EXPECT_TRUE(g.video.pixel(629, 50));
  EXPECT_TRUE(g.video.pixel(639, 50));
  EXPECT_TRUE(g.video.pixel(0, 50));
  EXPECT_TRUE(g.video.pixel(20, 50));  // step 40: 620 + 40 - 640
  EXPECT_FALSE(g.video.pixel(21, 50));
}

TEST_F(WeaponsTest, BeamStopsAtThePlanetOnlyOnAStepThatIsAMultipleOf8) {
  g.planetOptions = 1;
  // From x = 279 to the right, step n is at x = 279 + n; the planet's zone
  // (|x - 319| < 16) begins at step 25, the beam stops at step 32.
  EXPECT_EQ(DrawBeam(g, 279, 199, 0, 96, true), 32);
  // With planetOptions at 0 the same path runs all 96 steps; at y 230 the beam passes outside the
  // planet's zone.
  g.planetOptions = 0;
  EXPECT_EQ(DrawBeam(g, 279, 150, 0, 96, true), 96);
  g.planetOptions = 1;
  EXPECT_EQ(DrawBeam(g, 279, 230, 0, 96, true), 96);  // passes below the zone
}

// A ship 40 pixels ahead stops the beam at step 40 and loses 2 shield units (31 to 29). Aiming
// down at a torpedo 30 pixels below explodes the torpedo and leaves the ship's shields alone.
TEST_F(WeaponsTest, BeamHitsAShipForTwoAndATorpedoExplodes) {
  right.x = 160 + 40;
  right.y = 96;
  FirePhaser(g, kLeftShip);
  EXPECT_EQ(right.shields, 29);
  EXPECT_EQ(left.beamPixels, 40);  // steps 16, 24 and 32 are 8 or more pixels away; 40 hits
  g.objects[9].state = 1;
  g.objects[9].x = 160;
  g.objects[9].y = 96 + 30;
  left.heading = 64;  // down
  left.phaserTimer = -1;
  FirePhaser(g, kLeftShip);
  EXPECT_EQ(g.objects[9].state, 0xFF);
  EXPECT_EQ(right.shields, 29);
}

}  // namespace
}  // namespace starduel
