/*
 * Draws the five bunkers along kBunkerRow, 13 byte columns apart, and removes them one at a time
 * or all at once.
 */
#include "cometraiders/bunkers.h"

#include "cometraiders/sprite_moves.h"

namespace cometraiders {

void PlaceBunkers(Raiders& g) {
  for (int k = 0; k < kBunkerCount; ++k) {
    RaiderObject& bunker = g.objects[kFirstBunker + k];
    // For k = 0 to 4 this gives byte columns 12, 25, 38, 51 and 64.
    PlaceObject(bunker, ScreenAddress(kBunkerRow, 12 + 13 * k));
    bunker.flags = kActive;
    DrawSpriteAt(g.video, bunker.sprite, bunker.screenAddress);
  }
}

void RemoveBunker(Raiders& g, int record) {
  RaiderObject& bunker = g.objects[record];
  bunker.flags = 0;
  EraseSprite(g.video, bunker.sprite, bunker.screenAddress);
}

void RemoveAllBunkers(Raiders& g) {
  for (int k = 0; k < kBunkerCount; ++k)
    if (g.objects[kFirstBunker + k].flags & kActive) RemoveBunker(g, kFirstBunker + k);
}

}  // namespace cometraiders
