// The end of a game: the score against the high score, and the initials of a
// new high scorer.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

void GameOver(Raiders& g);
// Three characters at text row 1, column 76, read through the BIOS.
void EnterInitials(Raiders& g);

}  // namespace cometraiders
