// The player's ship and its reserve ships.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr int kMaxReserveShips = 6;
inline constexpr uint16_t kFirstIconAddress = ScreenAddress(0, 25);
inline constexpr int kIconSpacing = 7;  // byte columns between two reserve-ship icons

// One more reserve ship (at most 6), drawn as an icon at the top of the screen.
void AddReserveShip(Raiders& g);

}  // namespace cometraiders
