// Motion in the game tick: turning, the impulse engines and cloak, moving with
// wrap-around on the 624 x 384 playfield, the planet's pull, and hyperspace.
// Positions and velocities are 16.16 fixed point.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// The playfield: x in [8, 632), y in [8, 392).
int16_t WrapPlayfieldX(int x);
int16_t WrapPlayfieldY(int y);

void TurnShip(Game& g, int ship);
// Impulse engines (thrust, per-axis speed limit) and the energy of engines and cloak.
void DriveShip(Game& g, int ship);
void MoveObject(Game& g, int slot);
// The pull towards the planet's centre (kPlanetX, kPlanetY), growing with the distance.
void ApplyGravity(Game& g, int slot);

// The hyperspace key: the ship dissolves and re-forms 64 ticks later elsewhere.
void StartHyperspace(Game& g, int ship);
// Every tick, for both ships.
void AnimateHyperspace(Game& g);

// About 2 pixels a tick in the direction of the heading (16.16 per axis).
struct Vector32 {
  int32_t x, y;
};
Vector32 LaunchVector(uint8_t heading);
// How far ahead of a ship its torpedoes start: floor(Cosine * 32 / 65536), floor(Sine * 32 / 65536).
int LaunchOffsetX(uint8_t heading);
int LaunchOffsetY(uint8_t heading);

inline uint8_t& HyperCounter(Game& g, int ship) { return ship == kLeftShip ? g.hyperCounterLeft : g.hyperCounterRight; }
inline int FirstHyperParticle(int ship) { return ship == kLeftShip ? 0 : 32; }

}  // namespace starduel
