// The hold: while it is set the formation, new waves, new ships and the saucer
// launch wait, so that the player can recover.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint16_t kHoldCycle = 2000;  // passes between two formation passes after a new ship

void SetHold(Raiders& g);
// At the end of every pass. With the hold counter running (after a new ship,
// until the player fires) the formation gets one pass in 2000; otherwise the
// hold lasts while a missile, a bomb, the saucer or the ship's explosion is on
// the screen.
void UpdateHold(Raiders& g);

}  // namespace cometraiders
