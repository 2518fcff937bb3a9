/*
 * Builds the object table with each record's kind and first sprite, and clears the per-game block.
 */
#include "cometraiders/raiders.h"

namespace cometraiders {

Raiders::Raiders(platform::Machine& m) : machine(m) {
  objects[kShip] = {.kind = kShipKind, .sprite = &kShipSprite};
  objects[kMissile] = {.kind = kMissileKind, .sprite = &kMissileSprite};
  // Each attacker starts with its row's first pose; SetUpWave then alternates the poses by column.
  for (int i = 0; i < kAttackerCount; ++i)
    objects[kFirstAttacker + i] = {.kind = kAttackerKind, .sprite = &kAttackerSprites[i / kAttackersPerRow][0]};
  for (int i = 0; i < kBombCount; ++i) objects[kFirstBomb + i] = {.kind = kBombKind, .sprite = &kBombSprite};
  objects[kSaucer] = {.kind = kSaucerKind, .sprite = &kSaucerASprite};
  for (int i = 0; i < kBunkerCount; ++i) objects[kFirstBunker + i] = {.kind = kBunkerKind, .sprite = &kBunkerSprite};
}

void ClearGameVariables(Raiders& g) {
  // The object table and the scores stay as they are. Clearing formation also resets firstDescent,
  // so each game's first wave descends 5 rows.
  g.timers = {};
  g.sound = {};
  g.formation = {};
  g.play = {};
}

}  // namespace cometraiders
