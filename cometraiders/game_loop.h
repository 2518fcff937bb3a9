// A game: its start, the main loop and the pause.
#pragma once

#include "cometraiders/interrupts.h"
#include "cometraiders/raiders.h"

namespace cometraiders {

// Main-loop passes per timer tick. The loop has no rate of its own, and some
// rules count its passes instead of ticks. One pass a tick is the rate of the
// PCs this game was made on: a dying attacker then blinks in steps of 55 passes
// = 60 ms, as long as the ship's explosion blinks (45 ticks) and the saucer's
// points (75 ticks), which count ticks; the explosion stays visible. At this
// rate a held Space fires again 0.66 s after the missile has gone, the saucer
// comes every 24 to 88 s, a sweep of the full formation ripples across in
// 50 ms, and after a new ship the formation creeps one attacker every 2.2 s
// until the player fires.
inline constexpr int kPassesPerTick = 1;
inline constexpr platform::Counts kPassCounts = kTimerDivisor / kPassesPerTick;

enum class PassEnd { Continue, Title };

// Clears the screen and the game variables, seeds the random numbers and
// gives three reserve ships; the first pass then sets up the first wave and
// brings in the first ship.
void StartGame(Raiders& g);
// One pass of the main loop; Title when the game is over or abandoned.
PassEnd GamePass(Raiders& g);
// Stands still until Scroll Lock is pressed again; no timer gains time. The
// pause is shown beside the picture (a window's title), not in it.
void PauseGame(Raiders& g);
// A game ends: the sound switch is kept as the game left it, for the next one.
void KeepSoundSwitch(Raiders& g);

inline constexpr const char* kPausedStatus = "paused: Scroll Lock or F12 continues";

}  // namespace cometraiders
