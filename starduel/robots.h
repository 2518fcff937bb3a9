// The robot players: the defensive robot flies the left ship, the offensive
// robot the right one. They act through the same handlers as the keys, but
// set the heading directly.
#pragma once

#include <array>
#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// Entry i: 32768 * tan(2 pi i / 256), i = 0..31, as a whole number.
const std::array<uint16_t, 32>& AtanTable();
// The heading (0..255) of the vector (dx, dy), in plain screen differences.
uint8_t HeadingTowards(int16_t dx, int16_t dy);

// Once per main-loop pass in place of the ship's keys.
void DefensiveRobot(Game& g);
void OffensiveRobot(Game& g);

}  // namespace starduel
