// The game's random numbers: a 16-bit generator seeded when a game starts.
#pragma once

#include <cstdint>

#include "cometraiders/raiders.h"

namespace cometraiders {

uint16_t RandomWord(Raiders& g);
// a + RandomWord() modulo (b - a + 1).
uint16_t RandomBetween(Raiders& g, uint16_t a, uint16_t b);

}  // namespace cometraiders
