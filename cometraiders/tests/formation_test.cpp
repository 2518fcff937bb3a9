// The formation: a new wave, the sweeps with their descents and turns, the
// bottom, the dying attackers and the bomb droppers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cometraiders/bunkers.h"
#include "cometraiders/formation.h"
#include "cometraiders/game_loop.h"
#include "cometraiders/sprite_moves.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

// Attacker records are stored row after row from kFirstAttacker, kAttackersPerRow to a row, so row
// 2, column 3 is record kFirstAttacker + 2 * kAttackersPerRow + 3.
int Record(int row, int column) { return kFirstAttacker + row * kAttackersPerRow + column; }

// Walks the sprite row by row, with RowDown giving the next pixel row's address. Each byte is
// compared with video memory at an offset masked to 0x3FFF, so the comparison wraps inside the
// 16384-byte buffer instead of reading past it.
bool Shows(const VideoMemory& v, const Sprite* s, uint16_t address) {
  for (int r = 0; r < s->height; ++r, address = RowDown(address))
    for (int b = 0; b < s->width; ++b)
      if (v[(address + b) & 0x3FFF] != s->rows[r * s->width + b]) return false;
  return true;
}

// Same walk as Shows, but every byte under the sprite must be zero; this checks the off phase of a
// blink.
bool Blank(const VideoMemory& v, const Sprite* s, uint16_t address) {
  for (int r = 0; r < s->height; ++r, address = RowDown(address))
    for (int b = 0; b < s->width; ++b)
      if (v[(address + b) & 0x3FFF] != 0) return false;
  return true;
}

// Leaves one attacker alive at a place of the test's choosing.
RaiderObject& OnlyAttacker(Raiders& g, int record, int y, int x) {
  // Every attacker is erased and its flags cleared, so no other attacker is drawn, marched or hit
  // while the test runs.
  for (int i = kFirstAttacker; i < kFirstAttacker + kAttackerCount; ++i) {
    EraseSprite(g.video, g.objects[i].sprite, g.objects[i].screenAddress);
    g.objects[i].flags = 0;
  }
  // The chosen record is then activated, moved and drawn, so video memory and the record agree
  // before the test steps the game.
  RaiderObject& a = g.objects[record];
  a.flags = kActive;
  PlaceObject(a, ScreenAddress(y, x));
  DrawSpriteAt(g.video, a.sprite, a.screenAddress);
  return a;
}

// The parameter is the formation row, 0 at the top to 4 at the bottom.
class WaveRowTest : public ::testing::TestWithParam<int> {};

TEST_P(WaveRowTest, PlacesTheRowWithItsPointsAndDroppers) {
  const int row = GetParam();
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // Points by row, top to bottom; only row 4, the bottom row, starts as bomb droppers.
  const uint16_t points[] = {15, 10, 5, 2, 1};
  for (int column = 0; column < kAttackersPerRow; ++column) {
    const RaiderObject& a = g.objects[Record(row, column)];
    EXPECT_EQ(a.kind, kAttackerKind);
    // Rows are 18 pixel rows apart and columns 7 bytes apart, so row 2, column 3 sits at y 72, x
    // 31.
    EXPECT_EQ(a.y, 36 + 18 * row);
    EXPECT_EQ(a.x, 10 + 7 * column);
    EXPECT_EQ(a.screenAddress, ScreenAddress(36 + 18 * row, 10 + 7 * column));
    EXPECT_EQ(a.points, points[row]);
    EXPECT_EQ(a.flags, row == 4 ? kActive | kBombDropper : kActive);
    EXPECT_EQ(a.sprite, &kAttackerSprites[row][column % 2]);  // neighbours in opposite poses
    EXPECT_TRUE(Shows(g.video, a.sprite, a.screenAddress));
  }
}

// The name generator labels the cases Row0 to Row4.
INSTANTIATE_TEST_SUITE_P(Rows, WaveRowTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Row" + std::to_string(info.param);
                         });

TEST(SetUpWave, RenewsTheBunkersAndTheFormationState) {
  Bench b;
  Raiders& g = *b.g;
  // The bunkers are removed first, so the test proves that SetUpWave rebuilds and redraws them
  // rather than leaving old ones in place.
  RemoveAllBunkers(g);
  SetUpWave(g);
  for (int k = 0; k < kBunkerCount; ++k) {
    const RaiderObject& bunker = g.objects[kFirstBunker + k];
    EXPECT_EQ(bunker.y, 160);
    EXPECT_EQ(bunker.x, 12 + 13 * k);
    EXPECT_EQ(bunker.flags, kActive);
    EXPECT_TRUE(Shows(g.video, &kBunkerSprite, bunker.screenAddress));
  }
  const FormationState& f = g.formation;
  // 45 is the full formation: five rows of nine.
  EXPECT_EQ(f.attackersLeft, 45);
  EXPECT_EQ(f.stepDelay, 500);
  EXPECT_EQ(f.marchDirection, 0x85);
  EXPECT_EQ(f.currentAttacker, kFirstAttacker);
  EXPECT_EQ(f.attackersToMove, 0);
  EXPECT_EQ(f.dyingHead, 0);
}

// In the cases below, rows is firstDescentBefore + 4, except that 70 gives the same 69 rows as 65.
struct DescentCase {
  uint8_t firstDescentBefore;
  int rows;  // the wave's first descent
};
void PrintTo(const DescentCase& c, std::ostream* os) { *os << "first descent " << int(c.firstDescentBefore); }

class FirstDescentTest : public ::testing::TestWithParam<DescentCase> {};

TEST_P(FirstDescentTest, DescendsOneRowLessThanFirstDescentWithoutPauses) {
  const DescentCase& c = GetParam();
  Bench b;
  Raiders& g = *b.g;
  g.formation.firstDescent = c.firstDescentBefore;
  SetUpWave(g);
  // The timer is set far from running out; the first sweeps still move on every pass, which shows
  // that they ignore it.
  g.timers.formation = 30000;  // the first sweeps do not wait for the timer
  int passes = 0;
  // Steps until the first-sweeps bit clears; the pass cap turns a formation that never finishes
  // into a failure instead of a hang.
  while (g.formation.marchDirection & march::FirstSweeps) {
    ASSERT_FALSE(StepFormation(g));
    ASSERT_LT(++passes, 10000);
  }
  // For 4 rows and 45 attackers: 1 + 4 * 46 = 185 passes.
  EXPECT_EQ(passes, 1 + c.rows * (kAttackerCount + 1));  // an empty sweep, then one attacker a pass
  EXPECT_EQ(g.formation.marchDirection, march::Left);
  for (int i = 0; i < kAttackerCount; ++i) {
    const RaiderObject& a = g.objects[kFirstAttacker + i];
    // After the first sweeps each attacker has moved down by exactly rows, and not sideways.
    EXPECT_EQ(a.y, 36 + 18 * (i / 9) + c.rows);
    EXPECT_EQ(a.x, 10 + 7 * (i % 9));
    EXPECT_TRUE(Shows(g.video, a.sprite, a.screenAddress));
  }
}

INSTANTIATE_TEST_SUITE_P(Waves, FirstDescentTest,
                         ::testing::Values(DescentCase{0, 4}, DescentCase{5, 9}, DescentCase{10, 14},
                                           DescentCase{65, 69}, DescentCase{70, 69}));

// Runs sweeps, the formation timer always run out, until `done`.
template <typename Done>
void Sweep(Raiders& g, Done done) {
  // The timer is zeroed before every step so that each call is allowed to move an attacker.
  // Because ASSERT_* needs a void function, Sweep returns nothing, and a failed assertion only
  // ends Sweep, not the test.
  for (int pass = 0; !done(); ++pass) {
    g.timers.formation = 0;
    ASSERT_FALSE(StepFormation(g));
    ASSERT_LT(pass, 100000);
  }
}

TEST(StepFormation, AtAnEdgeDescendsEightRowsAndTurns) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // The first sweeps are run off first, so the march that follows starts from the normal state.
  Sweep(g, [&] { return !(g.formation.marchDirection & march::FirstSweeps); });
  const RaiderObject& corner = g.objects[kFirstAttacker];
  const int y = corner.y;
  // Marching left stops at the edge: the left column reaches x 0, an eight-row descent is set up
  // and the edge flags are cleared.
  Sweep(g, [&] { return (g.formation.marchDirection & march::Down) != 0; });
  EXPECT_EQ(corner.x, 0);  // the left column reached the edge
  EXPECT_EQ(g.formation.descentCount, 8);
  EXPECT_EQ(g.formation.edgeFlags, 0);
  // When the descent ends the corner is 8 rows lower and the march turns right; the next edge is
  // met by column 8, the rightmost.
  Sweep(g, [&] { return !(g.formation.marchDirection & march::Down); });
  EXPECT_EQ(corner.y, y + 8);
  EXPECT_EQ(g.formation.marchDirection, march::Right);
  const RaiderObject& right = g.objects[kFirstAttacker + 8];
  Sweep(g, [&] { return (g.formation.marchDirection & march::Down) != 0; });
  EXPECT_EQ(right.x, kRightEdge);
  Sweep(g, [&] { return !(g.formation.marchDirection & march::Down); });
  EXPECT_EQ(corner.y, y + 16);
  EXPECT_EQ(g.formation.marchDirection, march::Left);
}

TEST(StepFormation, WaitsForTheTimerBetweenSweeps) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // When the first sweeps end, the formation timer is reloaded from stepDelay, 500 in a new wave.
  Sweep(g, [&] { return !(g.formation.marchDirection & march::FirstSweeps); });
  EXPECT_EQ(g.timers.formation, 500);
  const int x = g.objects[kFirstAttacker].x;
  // The test never advances the machine's clock, so the timer stays at 500 and these 100 steps
  // must move nothing.
  for (int i = 0; i < 100; ++i) StepFormation(g);
  EXPECT_EQ(g.objects[kFirstAttacker].x, x);
  g.timers.formation = 0;
  StepFormation(g);
  EXPECT_EQ(g.objects[kFirstAttacker].x, x - 1);
}

TEST(StepFormation, ReportsTheBottomAtTheEndOfTheSweep) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // A single attacker near the bottom, already descending with an eight-row count; attackersToMove
  // is set to a full sweep.
  RaiderObject& a = OnlyAttacker(g, Record(4, 4), 180, 40);
  g.formation.marchDirection = march::Down;
  g.formation.descentCount = 8;
  g.formation.attackersToMove = kAttackerCount;
  g.timers.formation = 0;
  int passes = 0;
  for (;;) {
    g.timers.formation = 0;
    // StepFormation returns true only when the bottom is reached; the cap of 200 passes catches a
    // formation that never reports it.
    if (StepFormation(g)) break;
    ASSERT_LT(++passes, 200);
  }
  EXPECT_EQ(a.y, 182);  // two sweeps: 181, then 182 and the bottom
  EXPECT_EQ(g.formation.edgeFlags, march::Down);
}

// A kill takes 12 from the delay, but the delay never drops below 5: 18 gives 6, 17 gives 5, 16
// would give 4 and is raised to 5, and 5 stays 5.
struct DelayCase {
  uint16_t before, after;
};
void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.before; }

class KillDelayTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(KillDelayTest, EachKillSpeedsTheFormationUpToFiveTicks) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  g.formation.stepDelay = GetParam().before;
  KillAttacker(g, Record(2, 2));
  EXPECT_EQ(g.formation.stepDelay, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Delays, KillDelayTest,
                         ::testing::Values(DelayCase{500, 488}, DelayCase{18, 6}, DelayCase{17, 5},
                                           DelayCase{16, 5}, DelayCase{5, 5}));

TEST(KillAttacker, ScoresExplodesAndQueuesOnTheDyingList) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // Rows 1, 0 and 3 are worth 10, 15 and 2 points.
  KillAttacker(g, Record(1, 1));
  KillAttacker(g, Record(0, 5));
  KillAttacker(g, Record(3, 8));
  // Killing an attacker that is already dying changes nothing: not the score, the delay or the
  // list.
  KillAttacker(g, Record(0, 5));  // already dying: nothing
  EXPECT_EQ(g.score, 10 + 15 + 2);
  EXPECT_EQ(g.formation.stepDelay, 500 - 3 * 12);
  // The dying attackers form a singly linked list through link. New kills are added at the tail,
  // and link 0 ends the list.
  EXPECT_EQ(g.formation.dyingHead, Record(1, 1));
  EXPECT_EQ(g.objects[Record(1, 1)].link, Record(0, 5));
  EXPECT_EQ(g.objects[Record(0, 5)].link, Record(3, 8));
  EXPECT_EQ(g.objects[Record(3, 8)].link, 0);
  EXPECT_EQ(g.formation.dyingTail, Record(3, 8));
  const RaiderObject& a = g.objects[Record(1, 1)];
  EXPECT_EQ(a.flags, kActive | kDying);  // still stops missiles and bombs
  EXPECT_EQ(a.blinks, 7);
  EXPECT_EQ(a.waitCount, 55);
  EXPECT_TRUE(Shows(g.video, &kExplosionSprite, a.screenAddress));
  EXPECT_EQ(g.sound.firstNote->divisor, 1800);  // the hit sound
}

TEST(StepDyingAttackers, BlinksSevenStepsOf55PassesThenRemovesOneAPass) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  const int first = Record(2, 3), second = Record(4, 0);
  KillAttacker(g, first);
  KillAttacker(g, second);
  const RaiderObject& a = g.objects[first];
  // Each 55 passes take one from blinks; the sprite shows on odd counts and is blank on even ones.
  for (int step = 6; step >= 0; --step) {
    for (int i = 0; i < 55; ++i) StepDyingAttackers(g);
    EXPECT_EQ(a.blinks, step);
    if (step % 2) {
      EXPECT_TRUE(Shows(g.video, a.sprite, a.screenAddress)) << step;
    } else {
      EXPECT_TRUE(Blank(g.video, a.sprite, a.screenAddress)) << step;
    }
  }
  // Once blinks reaches 0, 55 more passes are needed, so the first removal comes on pass 8 * 55 =
  // 440.
  for (int i = 0; i < 54; ++i) StepDyingAttackers(g);
  EXPECT_EQ(a.flags, kActive | kDying);
  StepDyingAttackers(g);
  EXPECT_EQ(a.flags, 0);
  EXPECT_EQ(g.formation.attackersLeft, 44);
  EXPECT_EQ(g.formation.dyingHead, second);
  // Both attackers died together, but only one is removed per pass; the second goes on pass 441.
  EXPECT_EQ(g.objects[second].flags, kActive | kDying | kBombDropper);  // not in the same pass
  StepDyingAttackers(g);
  EXPECT_EQ(g.objects[second].flags, 0);
  EXPECT_EQ(g.formation.attackersLeft, 43);
  EXPECT_EQ(g.formation.dyingHead, 0);
  EXPECT_EQ(g.formation.dyingTail, 0);
}

TEST(StepDyingAttackers, TheLastAttackerSetsTheHold) {
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  OnlyAttacker(g, Record(0, 0), 60, 30);
  // The count is set to match the single active attacker, so that its removal empties the
  // formation.
  g.formation.attackersLeft = 1;
  KillAttacker(g, Record(0, 0));
  for (int i = 0; i < 8 * 55; ++i) StepDyingAttackers(g);
  EXPECT_EQ(g.formation.attackersLeft, 0);
  EXPECT_EQ(g.play.hold, 1);
}

struct DropperCase {
  const char* name;
  std::vector<int> deadRows;   // rows of column 3 already dead
  std::vector<int> dyingRows;  // rows of column 3 dying
  int expectedRow;             // the new dropper's row, -1 for none
};
void PrintTo(const DropperCase& c, std::ostream* os) { *os << c.name; }

class DropperTest : public ::testing::TestWithParam<DropperCase> {};

TEST_P(DropperTest, TheRolePassesToTheNearestAttackerAboveStillOnTheScreen) {
  const DropperCase& c = GetParam();
  Bench b;
  Raiders& g = *b.g;
  SetUpWave(g);
  // Dead rows only have their flags cleared, and dying rows only have the flag set, so neither is
  // on the dying list.
  for (int row : c.deadRows) g.objects[Record(row, 3)].flags = 0;
  for (int row : c.dyingRows) g.objects[Record(row, 3)].flags |= kDying;
  KillAttacker(g, Record(4, 3));
  // The loop stops once the bottom attacker is gone; 8 * 55 passes is how long a kill takes to be
  // removed.
  for (int i = 0; i < 8 * 55 && g.objects[Record(4, 3)].flags; ++i) StepDyingAttackers(g);
  ASSERT_EQ(g.objects[Record(4, 3)].flags, 0);
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(bool(g.objects[Record(row, 3)].flags & kBombDropper), row == c.expectedRow) << row;
  EXPECT_TRUE(g.objects[Record(4, 2)].flags & kBombDropper);  // other columns keep theirs
}

INSTANTIATE_TEST_SUITE_P(Columns, DropperTest,
                         ::testing::Values(DropperCase{"NextRowUp", {}, {}, 3},
                                           DropperCase{"SkipsTheDead", {3, 2}, {}, 1},
                                           DropperCase{"ADyingOneTakesIt", {}, {3}, 3},
                                           DropperCase{"TopRow", {1, 2, 3}, {}, 0},
                                           DropperCase{"NobodyLeft", {0, 1, 2, 3}, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DropCase {
  const char* name;
  int attackerY, attackerX, shipX;
  int16_t timer;
  uint8_t bombsActive;
  bool dropped;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class BombDropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(BombDropTest, DropsNearTheShipAndAboveRow165) {
  const DropCase& c = GetParam();
  Bench b;
  Raiders& g = *b.g;
  // A fixed seed makes the random timer reload and the bomb's x the same on every run.
  g.seed = 77;
  const int record = Record(4, 0);
  RaiderObject& a = g.objects[record];
  a.flags = kActive | kBombDropper;
  PlaceObject(a, ScreenAddress(c.attackerY, c.attackerX));
  PlaceObject(g.ship(), ScreenAddress(183, c.shipX));
  g.timers.bombDrop = c.timer;
  // The first bombsActive bomb records are marked active, so a new bomb should take the record
  // kFirstBomb + bombsActive.
  for (int i = 0; i < c.bombsActive; ++i) g.objects[kFirstBomb + i].flags = kActive;
  g.play.bombsActive = c.bombsActive;
  TryDropBomb(g, record);
  EXPECT_EQ(g.play.bombsActive, c.bombsActive + (c.dropped ? 1 : 0));
  // Zero or a negative value, as in TwentySixRight's -5, counts as run out: a new time from 280 to
  // 650 is loaded even when no bomb is dropped.
  if (c.timer <= 0) {
    EXPECT_GE(g.timers.bombDrop, 280);  // reloaded on every try that the timer allows
    EXPECT_LE(g.timers.bombDrop, 650);
  } else {
    EXPECT_EQ(g.timers.bombDrop, c.timer);
  }
  if (c.dropped) {
    const RaiderObject& bomb = g.objects[kFirstBomb + c.bombsActive];
    EXPECT_EQ(bomb.flags, kActive);
    // The bomb starts 16 rows below the attacker and 0 to 5 bytes to its right.
    EXPECT_EQ(bomb.y, c.attackerY + 16);
    EXPECT_GE(bomb.x, c.attackerX);
    EXPECT_LE(bomb.x, c.attackerX + 5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, BombDropTest,
    ::testing::Values(DropCase{"Below", 100, 30, 30, 0, 0, true},
                      DropCase{"TwentyFiveRight", 100, 30, 55, 0, 0, true},
                      DropCase{"TwentySixRight", 100, 30, 56, -5, 0, false},
                      DropCase{"TwentyFiveLeft", 100, 30, 5, 0, 0, true},
                      DropCase{"TwentySixLeft", 100, 30, 4, 0, 0, false},
                      DropCase{"NearTheLeftEdge", 100, 10, 0, 0, 0, true},
                      DropCase{"NearTheRightEdge", 100, 60, 74, 0, 0, true},
                      DropCase{"Row164", 164, 30, 30, 0, 1, true},
                      DropCase{"Row165", 165, 30, 30, 0, 0, false},
                      DropCase{"TimerRunning", 100, 30, 30, 1, 0, false},
                      DropCase{"ThreeFalling", 100, 30, 30, 0, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Formation, KeepsCreepingThroughALongWaitWithANewShip) {
  // After a new ship the formation moves one attacker every 2000 passes until
  // the player fires. A sweep then takes far longer than the 36 s after which
  // a 16-bit timer, not reloaded since the last sweep, would wrap round.
  Bench b;
  Raiders& g = *b.g;
  StartGame(g);
  // The first pass sets up the wave and brings the first ship down from its icon.
  ASSERT_EQ(GamePass(g), PassEnd::Continue);  // the wave, and the first ship down from its icon
  ASSERT_TRUE(g.ship().flags & kActive);
  // Forcing Left skips the first sweeps, so the pause between sweeps counts.
  g.formation.marchDirection = march::Left;  // past the first sweeps: the pause between sweeps counts
  int8_t toMove = g.formation.attackersToMove;
  int lastMove = 0, longest = 0, moves = 0;
  for (int pass = 1; pass <= 60 * 911; ++pass) {
    ASSERT_EQ(GamePass(g), PassEnd::Continue);
    // A pass on which attackersToMove is unchanged moved no attacker; only its changes are timed.
    if (g.formation.attackersToMove == toMove) continue;
    toMove = g.formation.attackersToMove;
    longest = std::max(longest, pass - lastMove);
    lastMove = pass;
    ++moves;
  }
  // 60 * 911 = 54660 passes at one move per 2000 passes allow about 27 moves, so at least 25 shows
  // that the formation kept creeping.
  EXPECT_LE(longest, 2001);
  EXPECT_GE(moves, 25);
}

}  // namespace
}  // namespace cometraiders
