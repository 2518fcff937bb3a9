// The title-and-menu cycle between matches: scores, the animated title, the
// instruction and key screens over the stars, and the menu bar whose function
// keys the menu's own timer tick reads.
#pragma once

#include "starduel/game.h"

namespace starduel {

// Enters the cycle; never returns (it is left through F1 or F2).
[[noreturn]] void RunMenu(Game& g);
// The timer handler while the cycle runs.
void MenuTimerTick(Game& g);
// Waits while paused, then about a second.
void TitleDelay(Game& g);

// The ships and both scores (a second call erases them).
void DrawScoreLine(Game& g);
void DrawMenuBar(Game& g);
// XORs the highlight of menu box k (1..7).
void ToggleMenuHighlight(Game& g, int box);

}  // namespace starduel
