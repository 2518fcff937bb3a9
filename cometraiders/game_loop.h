// A game: its start, the main loop and the pause.
#pragma once

#include "cometraiders/interrupts.h"
#include "cometraiders/raiders.h"

namespace cometraiders {

// Main-loop passes per timer tick. The loop has no rate of its own: on the PCs
// this game was written for, a pass that moves an attacker took about one tick
// and a pass that only checks its timers a fraction of one, so about two passes
// went by in a tick. The rules that count passes play well at this rate: a
// dying attacker blinks every 30 ms, a held space key fires again 0.33 s after
// the missile has gone, the saucer comes every 12 to 44 s, and after a new ship
// the formation creeps one attacker a second until the player fires.
inline constexpr int kPassesPerTick = 2;
inline constexpr platform::Counts kPassCounts = kTimerDivisor / kPassesPerTick;

enum class PassEnd { Continue, Title };

// Clears the screen and the game variables, seeds the random numbers, gives
// three reserve ships, and runs main-loop passes until the game ends.
void StartGame(Raiders& g);
PassEnd GamePass(Raiders& g);
// Stands still until Scroll Lock is pressed again; no timer gains time.
void PauseGame(Raiders& g);

}  // namespace cometraiders
