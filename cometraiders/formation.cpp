/*
 * Runs the attacking formation. SetUpWave places five rows of nine attackers and the bunkers.
 * StepFormation then moves one live attacker a pass, a sweep being one move of each, and at a
 * sweep's end descends, turns or reports the bottom. KillAttacker speeds the march, scores, and
 * appends the attacker to a dying list that StepDyingAttackers blinks and empties one record at a
 * time. Only flagged droppers call TryDropBomb, and the flag moves up a column as they die.
 */
#include "cometraiders/formation.h"

#include <algorithm>

#include "cometraiders/bombs.h"
#include "cometraiders/bunkers.h"
#include "cometraiders/hold.h"
#include "cometraiders/missile.h"
#include "cometraiders/random.h"
#include "cometraiders/score.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {

constexpr uint8_t kDescentLimit = 66;   // the first descent grows by 5 a wave, up to 70
constexpr uint8_t kDescentGrowth = 5;
constexpr uint8_t kEdgeDescent = 8;     // rows down at each side
constexpr uint16_t kBlinkPasses = 55;
constexpr int8_t kDyingBlinks = 7;
constexpr int kBombReach = 25;          // byte columns between a dropper and the ship
constexpr uint8_t kLowestDrop = 165;    // droppers at this row and below drop nothing

bool Alive(const RaiderObject& o) { return (o.flags & (kActive | kDying)) == kActive; }

// The end of a sweep: descend, turn at an edge, pause until the next sweep.
bool EndSweep(Raiders& g) {
  FormationState& f = g.formation;
  bool bottom = false;
  // Each sweep moves every attacker one row, so descentCount counts sweeps. When it reaches 0 the
  // XOR turns the march: FirstSweeps|Down|Right (0x85) masks to 0x05 and becomes 0x02, which is
  // Left, and the first sweeps are over.
  if (f.marchDirection & march::Down) {
    if (f.edgeFlags & march::Down) {
      bottom = true;
    } else if (--f.descentCount == 0) {
      // Stop descending, reverse, and leave the first sweeps of the wave.
      f.marchDirection = uint8_t((f.marchDirection & 0x7F) ^ (march::Right | march::Left | march::Down));
    }
  } else if (f.edgeFlags & (march::Right | march::Left)) {
    // An edge flag seen after a sideways sweep starts an 8-row descent. Clearing the side bits
    // lets the next edge be seen afresh.
    f.edgeFlags &= uint8_t(~(march::Right | march::Left));
    f.marchDirection |= march::Down;
    f.descentCount = kEdgeDescent;
  }
  f.currentAttacker = kFirstAttacker;
  g.timers.formation = int16_t(f.stepDelay);
  f.attackersToMove = kAttackerCount;
  StartSequenceIfIdle(g, kMarchSound);
  return bottom;
}

// The nearest attacker above in the same column that is still on the screen
// drops the bombs from now on.
void PassDropperUp(Raiders& g, int record) {
  for (int above = record - kAttackersPerRow; above >= kFirstAttacker; above -= kAttackersPerRow) {
    if (g.objects[above].flags & kActive) {
      g.objects[above].flags |= kBombDropper;
      return;
    }
  }
}

}  // namespace

void SetUpWave(Raiders& g) {
  FormationState& f = g.formation;
  f.currentAttacker = kFirstAttacker;
  f.attackersToMove = 0;
  f.stepDelay = kSlowestStep;
  f.dyingHead = f.dyingTail = 0;
  f.marchDirection = march::FirstSweeps | march::Down | march::Right;
  f.edgeFlags = 0;
  f.attackersLeft = kAttackerCount;
  // firstDescent is cleared at the start of each game, so the waves descend 5, 10, and so on up to
  // 65 rows, then 70 from then on.
  if (f.firstDescent < kDescentLimit) f.firstDescent = uint8_t(f.firstDescent + kDescentGrowth);
  f.descentCount = f.firstDescent;

  for (int row = 0; row < kFormationRows; ++row) {
    for (int column = 0; column < kAttackersPerRow; ++column) {
      RaiderObject& a = g.objects[kFirstAttacker + row * kAttackersPerRow + column];
      // Record 2 sits at row 36, byte column 10. Record 46, the last column of the bottom row,
      // sits at row 108, column 66.
      PlaceObject(a, ScreenAddress(36 + 18 * row, 10 + 7 * column));
      a.sprite = &kAttackerSprites[row][column % 2];  // neighbours in opposite poses
      a.points = kRowPoints[row];
      a.flags = row == kFormationRows - 1 ? kActive | kBombDropper : kActive;
      a.link = 0;
      DrawSpriteAt(g.video, a.sprite, a.screenAddress);
    }
  }
  PlaceBunkers(g);
}

bool StepFormation(Raiders& g) {
  FormationState& f = g.formation;
  // During the first sweeps there is no pause between sweeps. Later a sweep starts only once the
  // formation timer, reloaded by EndSweep, has run out.
  if (!(f.marchDirection & march::FirstSweeps) && g.timers.formation > 0) return false;
  if (--f.attackersToMove < 0) return EndSweep(g);
  while (!Alive(g.objects[f.currentAttacker])) {
    ++f.currentAttacker;
    if (--f.attackersToMove < 0) return false;  // the sweep ends on the next pass
  }

  const int record = f.currentAttacker;
  RaiderObject& a = g.objects[record];
  a.sprite = a.sprite->next;
  MoveResult moved;
  if (f.marchDirection & march::Down) {
    moved = MoveDown(g.video, a.sprite, a.screenAddress);
    if (++a.y >= kBottomRow) f.edgeFlags = march::Down;
  } else if (f.marchDirection & march::Left) {
    moved = MoveLeft(g.video, a.sprite, a.screenAddress);
    // An edge only sets a flag. The turn waits for the end of the sweep, so every attacker in a
    // sweep moves the same way.
    if (--a.x == 0) f.edgeFlags |= march::Left;
  } else {
    moved = MoveRight(g.video, a.sprite, a.screenAddress);
    if (++a.x >= kRightEdge) f.edgeFlags |= march::Right;
  }
  a.screenAddress = moved.address;
  if (a.flags & kBombDropper) TryDropBomb(g, record);

  if (moved.collided) {
    switch (ObjectAt(g, moved.hitAddress, record).kind) {
      case kShipKind:
        PlayerHit(g);
        KillAttacker(g, record);
        break;
      case kMissileKind:
        RemoveMissile(g);
        KillAttacker(g, record);
        break;
      case kBunkerKind: RemoveAllBunkers(g); break;
      default: break;
    }
  }
  ++f.currentAttacker;
  return false;
}

void KillAttacker(Raiders& g, int record) {
  RaiderObject& a = g.objects[record];
  if (a.flags & kDying) return;
  FormationState& f = g.formation;
  // Starting from 500 ticks, 41 kills bring the pause to 8, and the 42nd reaches the floor of 5.
  f.stepDelay = uint16_t(std::max<int>(kFastestStep, f.stepDelay - kStepChange));
  a.link = 0;
  // Attackers are appended at the tail, so the list runs oldest first. Record 0 is the ship, so 0
  // can mark the end of the list.
  if (f.dyingTail) g.objects[f.dyingTail].link = uint16_t(record);
  else f.dyingHead = uint16_t(record);
  f.dyingTail = uint16_t(record);
  StartSequence(g, kHitSound);
  a.waitCount = kBlinkPasses;
  a.blinks = kDyingBlinks;
  a.flags |= kDying;
  DrawSpriteAt(g.video, &kExplosionSprite, a.screenAddress);
  AddScore(g, a.points);
}

void StepDyingAttackers(Raiders& g) {
  FormationState& f = g.formation;
  int previous = 0;
  for (int record = f.dyingHead; record != 0; previous = record, record = g.objects[record].link) {
    RaiderObject& a = g.objects[record];
    if (--a.waitCount > 0) continue;
    // blinks counts from 6 down to 0. Odd steps draw the attacker and even ones erase it, so it
    // ends erased. At -1 the attacker is removed.
    if (--a.blinks >= 0) {
      a.waitCount = kBlinkPasses;
      if (a.blinks & 1) {
        DrawSpriteAt(g.video, a.sprite, a.screenAddress);
        StartSequence(g, kHitSound);
      } else {
        EraseSprite(g.video, a.sprite, a.screenAddress);
      }
      continue;
    }
    // Dead: off the list (the oldest, so the head), off the screen.
    if (previous) g.objects[previous].link = a.link;
    else f.dyingHead = a.link;
    if (f.dyingTail == record) f.dyingTail = uint16_t(previous);
    const bool dropper = a.flags & kBombDropper;
    a.flags = 0;
    if (dropper) PassDropperUp(g, record);
    // attackersLeft includes dying attackers, so the wave ends only at the last removal. The hold
    // then waits before GamePass sets up the next wave.
    if (--f.attackersLeft == 0) SetHold(g);
    return;
  }
}

void TryDropBomb(Raiders& g, int record) {
  // The timer is reloaded with 280 to 650 ticks before any other check, so a dropper out of range
  // also waits a full interval.
  if (g.timers.bombDrop > 0) return;
  g.timers.bombDrop = int16_t(RandomBetween(g, 280, 650));
  if (g.play.bombsActive >= kBombCount) return;
  const RaiderObject& a = g.objects[record];
  // For example, a dropper at column 10 can drop only while the ship is between columns 0 and 35.
  const int from = std::max(0, a.x - kBombReach), to = std::min(int(kBytesPerRow), a.x + kBombReach);
  const int shipX = g.ship().x;
  if (shipX < from || shipX > to || a.y >= kLowestDrop) return;
  for (int i = 0; i < kBombCount; ++i) {
    RaiderObject& bomb = g.objects[kFirstBomb + i];
    if (bomb.flags) continue;
    // Just below the attacker's 16 rows, 0 to 5 columns further right; the
    // bomb's first step draws it.
    PlaceObject(bomb, uint16_t(a.screenAddress + 0x280 + RandomBetween(g, 0, 5)));
    bomb.sprite = &kBombSprite;
    bomb.flags = kActive;
    ++g.play.bombsActive;
    g.timers.bombDrop = int16_t(RandomBetween(g, 280, 650));
    return;
  }
}

}  // namespace cometraiders
