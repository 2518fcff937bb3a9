// The attackers' bombs: at most three falling at a time.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

void StepBombs(Raiders& g);
void RemoveBomb(Raiders& g, int record);

}  // namespace cometraiders
