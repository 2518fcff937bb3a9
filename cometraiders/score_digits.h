// Numbers on the screen in the digit sprites: the score, the high score and a
// saucer's points. A stored value counts units of 5 points.
#pragma once

#include <cstdint>

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint16_t kScoreAddress = ScreenAddress(2, 0);
inline constexpr uint16_t kHighScoreAddress = ScreenAddress(2, 64);

// Draws 5 x value from `address` on, leading zeros skipped without moving on;
// old digits are not erased first.
void DrawNumber(Raiders& g, uint16_t value, uint16_t address);

}  // namespace cometraiders
