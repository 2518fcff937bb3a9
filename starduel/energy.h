// Shields and energy: the transfers between them, the recharge, and the
// low-shield warning.
#pragma once

#include "starduel/game.h"

namespace starduel {

// One unit from energy to shields; acts only on passes in ticks that are a multiple of 4.
void TransferToShields(Game& g, int ship);
// One unit from shields to energy, likewise.
void TransferToEnergy(Game& g, int ship);
// Every 256 ticks: one unit more for a ship whose energy is not 0.
void RechargeEnergy(Game& g);
// Every 32 ticks: the warning tone and the blinking S of a ship whose shields are 0..15.
void ShieldWarning(Game& g);

}  // namespace starduel
