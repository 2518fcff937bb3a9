/*
 * Runs the player's ship record. AddReserveShip and RespawnShip keep the reserve count in spare
 * and the next icon address in link. StepShip moves the ship by the held keys or blinks it while
 * kDying, and PlayerHit starts that explosion. Both moving and blinking wait on the ship timer.
 */
#include "cometraiders/ship.h"

#include <algorithm>

#include "cometraiders/bombs.h"
#include "cometraiders/bunkers.h"
#include "cometraiders/formation.h"
#include "cometraiders/hold.h"
#include "cometraiders/saucer.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {

constexpr int16_t kSideStep = 30;      // ticks a byte column
constexpr int16_t kUpDownStep = 15;    // ticks a row
constexpr int16_t kBlinkTicks = 45;
constexpr int8_t kExplosionBlinks = 20;
constexpr int kDescentRows = 16;

}  // namespace

void AddReserveShip(Raiders& g) {
  RaiderObject& ship = g.ship();
  // Link is where the next icon goes, 7 byte columns after the last one.
  if (int8_t(ship.spare) >= kMaxReserveShips) return;
  ++ship.spare;
  DrawSpriteAt(g.video, &kShipSprite, ship.link);
  ship.link = uint16_t(ship.link + kIconSpacing);
}

bool RespawnShip(Raiders& g) {
  RaiderObject& ship = g.ship();
  --ship.spare;
  // No reserve is left, so the ship is not placed.
  if (int8_t(ship.spare) < 0) return true;
  // The ship takes the last icon's place, so that icon becomes the descending ship.
  ship.link = uint16_t(ship.link - kIconSpacing);
  PlaceObject(ship, ship.link);
  // The main loop stands still during the descent and runs no sequencer: a
  // note playing now would hold until the ship is down.
  StopSound(g);
  for (int row = 0; row < kDescentRows; ++row) {
    while (g.timers.ship >= 0) g.machine.waitTick();
    g.timers.ship = kUpDownStep;
    ++ship.y;
    ship.sprite = ship.sprite->next;
    // MoveDown clears the old top row, so the descent leaves no trail.
    ship.screenAddress = MoveDown(g.video, ship.sprite, ship.screenAddress).address;  // nothing is in the way
  }
  ship.flags = kActive;
  g.play.holdCounter = 1;
  SetHold(g);
  return false;
}

void StepShip(Raiders& g) {
  if (g.timers.ship > 0) return;
  RaiderObject& ship = g.ship();
  ship.sprite = ship.sprite->next;

  if (ship.flags & kDying) {
    g.timers.ship = kBlinkTicks;
    // Blinks starts at 20. Odd values draw the ship and sound, even values erase it, and the pass
    // that takes it below 0 clears the flags.
    if (--ship.blinks < 0) {
      ship.flags = 0;
      StopSound(g);
    } else if (ship.blinks & 1) {
      DrawSpriteAt(g.video, ship.sprite, ship.screenAddress);
      StartSequence(g, kPlayerExplosionSound);
    } else {
      EraseSprite(g.video, ship.sprite, ship.screenAddress);
    }
    return;
  }

  g.timers.ship = kSideStep;
  if (!(ship.flags & kActive)) return;
  // Packs y into the high byte and x into the low byte before moving.
  ship.savedPosition = uint16_t(ship.y << 8 | ship.x);
  const uint8_t held = g.heldKeys;
  MoveResult moved{ship.screenAddress, false, 0};
  bool stepped = false;
  // One step for each cursor key held, stopping at the first that collides.
  if ((held & keybit::Left) && ship.x > 0) {
    moved = MoveLeft(g.video, ship.sprite, moved.address);
    --ship.x;
    stepped = true;
  }
  // With left and right held together, both step and the second undoes the first, unless the first
  // collided.
  if (!moved.collided && (held & keybit::Right) && ship.x < kShipRightmost) {
    moved = MoveRight(g.video, ship.sprite, moved.address);
    ++ship.x;
    stepped = true;
  }
  if (!moved.collided && (held & keybit::Up) && ship.y > kShipTop) {
    // A vertical step uses the shorter 15-tick wait instead of 30.
    g.timers.ship = kUpDownStep;
    moved = MoveUp(g.video, ship.sprite, moved.address);
    --ship.y;
    stepped = true;
  }
  if (!moved.collided && (held & keybit::Down) && ship.y < kShipBottom) {
    g.timers.ship = kUpDownStep;
    moved = MoveDown(g.video, ship.sprite, moved.address);
    ++ship.y;
    stepped = true;
  }
  ship.screenAddress = moved.address;

  // Later keys are skipped after a collision, so only the first colliding step is handled.
  if (moved.collided) {
    const Found found = ObjectAt(g, moved.hitAddress, kShip);
    switch (found.kind) {
      case kAttackerKind:
        KillAttacker(g, found.record);
        PlayerHit(g);
        break;
      case kBombKind:
        RemoveBomb(g, found.record);
        PlayerHit(g);
        break;
      case kSaucerKind:
        HitSaucer(g);
        PlayerHit(g);
        break;
      case kBunkerKind: RemoveBunker(g, found.record); break;  // the ship is unharmed
      default: break;
    }
  }
  // A move already draws the next frame, so a ship that did not step needs it drawn here.
  if (!stepped) DrawSpriteAt(g.video, ship.sprite, ship.screenAddress);  // its next frame, in place
}

void PlayerHit(Raiders& g) {
  StartSequence(g, kPlayerExplosionSound);
  RaiderObject& ship = g.ship();
  // kActive stays set, so ObjectAt still finds the exploding ship.
  ship.flags |= kDying;
  ship.blinks = kExplosionBlinks;
  g.play.holdCounter = 0;
  // This gives a larger delay, capped at kSlowestStep.
  g.formation.stepDelay = uint16_t(std::min<int>(kSlowestStep, g.formation.stepDelay + kStepChange));
  SetHold(g);
}

}  // namespace cometraiders
