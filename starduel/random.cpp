/*
 * A six-byte additive generator: each word mixes older state bytes into a new byte and shifts the
 * state down.
 */
#include "starduel/random.h"

namespace starduel {

void SeedRandom(Game& g, uint32_t tickCount) {
  g.random = {0, uint8_t(tickCount), uint8_t(tickCount >> 8), uint8_t(tickCount >> 16), uint8_t(tickCount >> 24), 0};
}

uint16_t RandomWord(Game& g) {
  auto& r = g.random;
  // The new byte is r1 + r4 + 1 + r5, plus the carry out of the first sum, mod 256.
  unsigned t = r[1] + r[4] + 1;
  unsigned carry = t > 255 ? 1 : 0;
  uint8_t n = uint8_t(t + r[5] + carry);
  r[5] = r[4];
  r[4] = r[3];
  r[3] = r[2];
  r[2] = r[1];
  r[1] = n;
  r[0] = n;
  return uint16_t(r[2] << 8 | n);
}

int16_t RandomPlayfieldX(Game& g) {
  for (;;) {
    // Draws are repeated until one falls inside the playfield.
    int v = RandomBits(g, 10);
    if (v >= 8 && v < 632) return int16_t(v);
  }
}

int16_t RandomPlayfieldY(Game& g) {
  for (;;) {
    int v = RandomBits(g, 9);
    if (v >= 8 && v < 392) return int16_t(v);
  }
}

}  // namespace starduel
