// The fixed pictures of the duel: the planet, the status letters and bars, the
// key screen and the instruction screen.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// Writes planet frame (frame mod 16) over the 32 x 32 pixels around (cx, cy),
// byte-aligned at column (cx - 16) div 8.
void DrawPlanet(Game& g, int cx, int cy, int frame);
// Advances the shared frame counter and draws that frame.
void TurnPlanet(Game& g, int cx, int cy);

// The status letters: 0 left S, 1 right S, 2 left E, 3 right E.
enum StatusLetter { LeftShieldLetter = 0, RightShieldLetter = 1, LeftEnergyLetter = 2, RightEnergyLetter = 3 };
void ToggleStatusLetter(Game& g, int letter);
bool StatusLetterShown(const Game& g, int letter);

// One-pixel bars of both ships' shields (row 368) and energy (row 384).
void DrawStatusBars(Game& g);

// XOR screens: drawing them a second time erases them.
void DrawKeyScreen(Game& g);
void DrawInstructionScreen(Game& g);

}  // namespace starduel
