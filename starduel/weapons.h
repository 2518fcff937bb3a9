// Photon torpedoes and phasers: firing, the torpedoes' lifetime, the phaser
// cycle and the beam with its hit test.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// The photon key: a torpedo from the first free slot of the ship's seven.
void FirePhoton(Game& g, int ship);
// The phaser key: a beam of 96 steps, at most every 24 ticks.
void FirePhaser(Game& g, int ship);
// Every 16 ticks: a flying torpedo's life runs down.
void AgeTorpedoes(Game& g);
// Every tick: both phaser timers count down to 20, and after the beam is gone to -1.
void CountPhaserTimers(Game& g);
// The main loop's erase of a beam whose timer reached 20.
void ErasePhaserBeam(Game& g, int ship);

// XORs a beam from (bx, by) in the heading's direction; the first 8 steps lie
// under the ship. With hit detection the beam stops at the first step, a
// multiple of 8, that hits something. Returns the number of steps.
int DrawBeam(Game& g, int bx, int by, uint8_t heading, int length, bool hitDetection);
// Tests the beam's point for a hit, and deals it; true when the beam stops.
bool BeamHits(Game& g, int p, int q);

// A torpedo marked as exploding: erased, not redrawn.
void ExplodeTorpedo(Game& g, int slot);

inline bool Alive(const DuelObject& o) { return o.state != kAbsent && !Exploding(o); }

}  // namespace starduel
