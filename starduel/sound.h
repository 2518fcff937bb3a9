// The speaker sounds of the duel: timer channel 2 tones chosen every game tick
// from the sound flags, and the direct clicks of the ship explosion.
#pragma once

#include <cstdint>

#include "starduel/game.h"

namespace starduel {

// A tone of 1 193 182 Hz / divisor on the speaker.
void Tone(Game& g, uint16_t divisor);
// Switches the speaker off (port 61h bits 0 and 1 cleared).
void SpeakerOff(Game& g);
// Clears every sound flag and the sound counter and switches the speaker off.
void Silence(Game& g);
void StartPhaserSound(Game& g);
// Chooses the tone for this tick from the sound flags (once per game tick).
void UpdateSound(Game& g);

}  // namespace starduel
