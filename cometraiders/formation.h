// The formation of 45 attackers: a new wave, the sweeps that move one attacker
// a pass, the descents and turns at the edges, the dying attackers and the
// bomb droppers of the bottom row.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint16_t kRowPoints[kFormationRows] = {15, 10, 5, 2, 1};  // top to bottom
inline constexpr uint16_t kSlowestStep = 500;  // ticks between sweeps at the start of a wave
inline constexpr uint16_t kFastestStep = 5;
inline constexpr uint16_t kStepChange = 12;    // faster per kill, slower per ship lost
inline constexpr uint8_t kBottomRow = 182;     // an attacker here ends the game
inline constexpr uint8_t kRightEdge = 73;

// The wave's attackers in their places, the bunkers renewed.
void SetUpWave(Raiders& g);
// One attacker moved, or the end of a sweep; true when the formation has
// reached the bottom.
bool StepFormation(Raiders& g);
void KillAttacker(Raiders& g, int record);
// One pass of the blinking of the dying attackers; at most one is removed.
void StepDyingAttackers(Raiders& g);
// For a bomb dropper just moved.
void TryDropBomb(Raiders& g, int record);

}  // namespace cometraiders
