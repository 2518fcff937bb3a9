// Speaker sounds: sequences of notes played by the main loop, each note held
// for a number of ticks, the whole sequence repeated a number of times.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

extern const Sequence kLaunchSound;           // a missile is fired
extern const Sequence kBlockedSound;          // the missile meets a bomb or a bunker
extern const Sequence kMarchSound;            // the end of a formation sweep
extern const Sequence kHitSound;              // an attacker is hit, and each blink showing it
extern const Sequence kSaucerSound;           // each saucer step
extern const Sequence kSaucerHitSound;        // the saucer is hit, and each blink of its points
extern const Sequence kPlayerExplosionSound;  // the ship is hit, and each blink showing it
extern const Sequence kBonusSound;            // each blink of "BONUS"

// Replaces what is playing, unless the sound is switched off (Q).
void StartSequence(Raiders& g, const Sequence& sequence);
void StartSequenceIfIdle(Raiders& g, const Sequence& sequence);
// Once a main-loop pass: the next note when the current one is over.
void UpdateSequence(Raiders& g);
void StopSound(Raiders& g);

}  // namespace cometraiders
