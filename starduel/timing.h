// Letting machine time pass: the service points at which the timer and
// keyboard handlers run.
#pragma once

#include "starduel/game.h"

namespace starduel {

// Returns when bit 0 of `paused` is clear.
void WaitWhilePaused(Game& g);
// Names a pause beside the picture (the window's title) while `paused` is set.
void ShowPause(Game& g);
inline constexpr const char* kPausedStatus = "paused: F7 continues";
// One main-loop pass's share of a tick (kPassesPerTick passes make a tick exactly).
void PassTime(Game& g);
// Lets `ticks` ticks pass.
void WaitTicks(Game& g, int ticks);

}  // namespace starduel
