// The two interrupt handlers: the 910.83 Hz timer counts the seven countdown
// timers down, the keyboard handler keeps the held and toggled key bits. The
// keyboard handler is chained to the BIOS, so its key buffer keeps filling.
#pragma once

#include <cstdint>

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint32_t kTimerDivisor = 1310;  // 1 193 182 Hz / 1310 = 910.83 ticks a second

// Installs both handlers on the game's machine, as the program starts: the
// timer's ticks only count the timers down, so nothing is seen or heard of them.
void InstallHandlers(Raiders& g);

void RaidersTimerTick(Raiders& g);
// `scanByte`: a make code, or a break code with bit 7 set.
void RaidersKeyboardInterrupt(Raiders& g, uint8_t scanByte);

}  // namespace cometraiders
