// The program's random-number generator, seeded from the time of day.
#pragma once

namespace zetstat {

void Randomize();
// A whole number in 0 .. n - 1 (0 when n <= 0).
int Random(int n);

}  // namespace zetstat
