// The game's random generator: six bytes of state seeded from the clock.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// r1..r4 := the four bytes of the clock's tick count, lowest first; r0 = r5 = 0.
void SeedRandom(Game& g, uint32_t tickCount);
uint16_t RandomWord(Game& g);
// The low `bits` bits of the next random word: a number in [0, 2^bits).
inline int RandomBits(Game& g, int bits) { return RandomWord(g) & ((1 << bits) - 1); }
// Random x in [8, 632) and y in [8, 392): inside the playfield.
int16_t RandomPlayfieldX(Game& g);
int16_t RandomPlayfieldY(Game& g);

}  // namespace starduel
