// The five bunkers near the bottom: they stop the missile and the bombs, the
// ship removes one by flying into it, and an attacker touching one removes all.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr int kBunkerRow = 160;

// Places and draws all five again (every wave).
void PlaceBunkers(Raiders& g);
void RemoveBunker(Raiders& g, int record);
void RemoveAllBunkers(Raiders& g);

}  // namespace cometraiders
