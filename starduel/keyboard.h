// The keyboard handler, installed for the whole run: it only records the last
// byte of every key in `keyState` (bit 7 set: released). No key reaches the BIOS.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

void KeyboardInterrupt(Game& g, uint8_t scanByte);

}  // namespace starduel
