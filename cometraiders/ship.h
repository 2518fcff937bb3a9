// The player's ship and its reserve ships.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr int kMaxReserveShips = 6;
inline constexpr uint16_t kFirstIconAddress = ScreenAddress(0, 25);
inline constexpr int kIconSpacing = 7;  // byte columns between two reserve-ship icons
inline constexpr uint8_t kShipTop = 16, kShipBottom = 183, kShipRightmost = 74;

// One more reserve ship (at most 6), drawn as an icon at the top of the screen.
void AddReserveShip(Raiders& g);
// Brings in the next reserve ship: it leaves its icon and descends 16 rows
// while the game stands still. True when no ship was left.
bool RespawnShip(Raiders& g);
// Moves the ship by the held cursor keys, or blinks it while it explodes.
void StepShip(Raiders& g);
void PlayerHit(Raiders& g);

}  // namespace cometraiders
