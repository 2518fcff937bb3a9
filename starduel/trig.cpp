/*
 * Builds the 256-entry sine table once, on first call, and returns that same table every time
 * after.
 */
#include "starduel/trig.h"

#include <cmath>

namespace starduel {

const std::array<int16_t, 256>& SineTable() {
  static const std::array<int16_t, 256> table = [] {
    std::array<int16_t, 256> t{};
    for (int k = 0; k < 256; ++k) t[k] = int16_t(std::lround(32767 * std::sin(2 * 3.14159265358979323846 * k / 256)));
    return t;
  }();
  return table;
}

}  // namespace starduel
