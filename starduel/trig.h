// Headings: 256 units a turn, 0 towards +x, 64 towards +y (down the screen).
#pragma once

#include <array>
#include <cstdint>

namespace starduel {

// Entry k: the integer nearest to 32767 * sin(2 pi k / 256).
const std::array<int16_t, 256>& SineTable();
inline int16_t Sine(uint8_t h) { return SineTable()[h]; }
inline int16_t Cosine(uint8_t h) { return SineTable()[uint8_t(h + 64)]; }

}  // namespace starduel
