#include "zetstat/toolkit/random.h"

#include <cstdint>

#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {
uint32_t seed = 0;
}

void Randomize() { seed = TheMachine().timeOfDayTicks(); }

int Random(int n) {
  // A linear congruential generator; its high bits scale to the range.
  seed = seed * 134775813u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(seed) * uint32_t(n)) >> 32);
}

}  // namespace zetstat
