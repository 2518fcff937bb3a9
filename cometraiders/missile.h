// The player's single missile: fired with Space, again after 600 passes while
// Space stays down.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr int16_t kAutoFirePasses = 600;

void FireControl(Raiders& g);
void StepMissile(Raiders& g);
void RemoveMissile(Raiders& g);

}  // namespace cometraiders
