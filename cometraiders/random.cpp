#include "cometraiders/random.h"

namespace cometraiders {

uint16_t RandomWord(Raiders& g) {
  uint16_t t = uint16_t(5 * g.seed);
  if (t != 0) {
    g.seed = uint16_t(t << 8 | t >> 8);
  } else {
    // Five times the seed can come to 0; start again from a counter.
    g.reseedCount = uint16_t(g.reseedCount + 1);
    g.seed = g.reseedCount;
  }
  return g.seed;
}

uint16_t RandomBetween(Raiders& g, uint16_t a, uint16_t b) {
  return uint16_t(a + RandomWord(g) % (uint32_t(b) - a + 1));
}

}  // namespace cometraiders
