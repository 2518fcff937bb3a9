#include "cometraiders/ship.h"

#include "cometraiders/sprite_moves.h"

namespace cometraiders {

void AddReserveShip(Raiders& g) {
  RaiderObject& ship = g.ship();
  if (int8_t(ship.spare) >= kMaxReserveShips) return;
  ++ship.spare;
  DrawSpriteAt(g.video, &kShipSprite, ship.link);
  ship.link = uint16_t(ship.link + kIconSpacing);
}

}  // namespace cometraiders
