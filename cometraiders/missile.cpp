/*
 * Fires, moves and removes the player's single missile. FireControl watches Space once a pass,
 * StepMissile climbs the missile one row every 7 ticks and resolves hits, and RemoveMissile arms
 * the auto-fire count.
 */
#include "cometraiders/missile.h"

#include "cometraiders/bombs.h"
#include "cometraiders/formation.h"
#include "cometraiders/hold.h"
#include "cometraiders/saucer.h"
#include "cometraiders/sound.h"
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {

constexpr int16_t kMissileStep = 7;        // ticks a row
constexpr uint16_t kAboveShip = 0x18D;     // 10 rows up, 3 byte columns right
constexpr uint16_t kMissileCeiling = 0x2D0;  // even rows 0..16 (and row 18 at column 0)

void Fire(Raiders& g) {
  const RaiderObject& ship = g.ship();
  // There is no shot while the ship is absent or exploding.
  if ((ship.flags & (kActive | kDying)) != kActive) return;
  // Firing ends the slow creep after a new ship. With the counter at 0, UpdateHold keeps the hold
  // only while something is still on the screen.
  g.play.holdCounter = 0;
  UpdateHold(g);
  RaiderObject& missile = g.missile();
  missile.counter = 0;
  missile.flags |= kActive;
  PlaceObject(missile, uint16_t(ship.screenAddress - kAboveShip));
  missile.sprite = missile.sprite->next;
  DrawSpriteAt(g.video, missile.sprite, missile.screenAddress);
  StartSequence(g, kLaunchSound);
}

}  // namespace

void FireControl(Raiders& g) {
  RaiderObject& missile = g.missile();
  const uint8_t space = (g.heldKeys & keybit::Space) ? 1 : 0;
  // A change of Space resets the count, and a press fires at once if no missile is out. If a
  // missile is out, RemoveMissile later sets the count to 600, so a held Space fires again 600
  // passes after that.
  if (space != missile.spare) {
    missile.counter = 0;
    missile.spare = space;
    if (space && !(missile.flags & kActive)) Fire(g);
  } else if (space && missile.counter != 0) {
    if (--missile.counter == 0) Fire(g);
  }
}

void StepMissile(Raiders& g) {
  if (g.timers.missile > 0) return;
  g.timers.missile = kMissileStep;
  RaiderObject& missile = g.missile();
  if (!(missile.flags & kActive)) return;
  missile.sprite = missile.sprite->next;
  // Once the missile reaches the top band, it is removed instead of moving further.
  if (missile.screenAddress <= kMissileCeiling) {
    RemoveMissile(g);
    return;
  }
  const MoveResult moved = MoveUp(g.video, missile.sprite, missile.screenAddress);
  missile.screenAddress = moved.address;
  --missile.y;
  if (!moved.collided) return;
  const Found found = ObjectAt(g, moved.hitAddress, kMissile);
  switch (found.kind) {
    case kAttackerKind:
      KillAttacker(g, found.record);
      RemoveMissile(g);
      break;
    case kSaucerKind:
      HitSaucer(g);
      RemoveMissile(g);
      break;
    case kBombKind:
      RemoveBomb(g, found.record);
      StartSequence(g, kBlockedSound);
      RemoveMissile(g);
      break;
    case kBunkerKind:
      StartSequence(g, kBlockedSound);
      RemoveMissile(g);
      break;
    default: break;  // its own ship, or pixels of no object
  }
}

void RemoveMissile(Raiders& g) {
  RaiderObject& missile = g.missile();
  EraseSprite(g.video, missile.sprite, missile.screenAddress);
  missile.flags &= uint8_t(~kActive);
  missile.counter = kAutoFirePasses;
}

}  // namespace cometraiders
