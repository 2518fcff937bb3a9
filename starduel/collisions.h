// What happens when things meet: ships, torpedoes and the planet; the
// torpedo explosions; the destruction of a ship that ends a match.
#pragma once

#include "starduel/game.h"

namespace starduel {

// Once per main-loop pass.
void CheckCollisions(Game& g);
// Once per main-loop pass: 64 passes of 8 frames, each drawn twice.
void AnimateTorpedoExplosions(Game& g);
// The ship blows up in a cloud of 90 particles; the other player scores.
void DestroyShip(Game& g, int ship);

// How long one of the 256 steps of a ship explosion takes.
inline constexpr platform::Counts kExplosionStepCounts = kTickCounts / 2;

}  // namespace starduel
