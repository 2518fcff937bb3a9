/*
 * Drops the attackers' bombs one row at a time on the bomb timer and resolves what each one hits.
 * RemoveBomb frees a bomb's record and keeps the count of falling bombs in step.
 */
#include "cometraiders/bombs.h"

#include "cometraiders/missile.h"
#include "cometraiders/ship.h"
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {
constexpr int16_t kBombStep = 15;  // ticks a row
constexpr uint8_t kBombFloor = 198;
}  // namespace

void StepBombs(Raiders& g) {
  // While the timer has time left, no bomb moves this pass. Reloading it once paces all three
  // bombs together.
  if (g.timers.bomb > 0) return;
  g.timers.bomb = kBombStep;
  for (int record = kFirstBomb; record < kFirstBomb + kBombCount; ++record) {
    RaiderObject& bomb = g.objects[record];
    if (!(bomb.flags & kActive)) continue;
    if (bomb.y >= kBombFloor) {
      RemoveBomb(g, record);
      continue;
    }
    bomb.sprite = bomb.sprite->next;
    const MoveResult moved = MoveDown(g.video, bomb.sprite, bomb.screenAddress);
    bomb.screenAddress = moved.address;
    ++bomb.y;
    // A hit on any known object removes the bomb. A hit on the ship also counts as a player hit,
    // and a hit on the missile removes the missile too.
    if (!moved.collided) continue;
    switch (ObjectAt(g, moved.hitAddress, record).kind) {
      case kShipKind:
        PlayerHit(g);
        RemoveBomb(g, record);
        break;
      case kMissileKind:
        RemoveMissile(g);
        RemoveBomb(g, record);
        break;
      case kAttackerKind:
      case kBunkerKind: RemoveBomb(g, record); break;
      default: break;
    }
  }
}

void RemoveBomb(Raiders& g, int record) {
  RaiderObject& bomb = g.objects[record];
  bomb.flags = 0;
  --g.play.bombsActive;
  EraseSprite(g.video, bomb.sprite, bomb.screenAddress);
}

}  // namespace cometraiders
