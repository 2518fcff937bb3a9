// The keyboard controls of the ships: nine actions, each with a key for the
// left player, a keypad key for the right player, and press and release handlers.
#pragma once

#include "starduel/game.h"

namespace starduel {

// Reads the ship's nine keys (once per main-loop pass, for a ship not flown by a robot).
void ShipControls(Game& g, int ship);

// Handlers the robots share with the keys.
void ImpulseOn(Game& g, int ship);
void ImpulseOff(Game& g, int ship);

}  // namespace starduel
