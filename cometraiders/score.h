// The score and the bonus ship.
#pragma once

#include <cstdint>

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint16_t kBonusEvery = 2000;  // stored units: a ship every 10 000 points

// Adds stored points, draws the score, and awards a ship for every 2000 of them
// with 17 blinks of "BONUS", the game standing still meanwhile.
void AddScore(Raiders& g, uint16_t points);

// Draws the high score and its initials.
void DrawHighScore(Raiders& g);

}  // namespace cometraiders
