// A match: its start, the game timer tick that drives all motion, and the main
// loop pass that reads the controls, draws and judges.
#pragma once

#include "starduel/game.h"

namespace starduel {

// Sets up the object table and the screen and installs the game tick.
void StartMatch(Game& g);
// Starts a match and runs its main loop until it ends; never returns.
[[noreturn]] void RunMatch(Game& g);
// The timer handler during a match.
void GameTimerTick(Game& g);
// One pass of the main loop (it first lets its share of a tick pass).
void MainLoopPass(Game& g);
// One wait of a paused match's main loop, which only reads the function keys.
void WaitInPause(Game& g);

}  // namespace starduel
