// The PC zetstat runs on, reachable from every screen as the globals of the
// original were: the machine and its graphics library and memory.
#pragma once

#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/machine.h"

namespace zetstat {

// Called once by the program entry (and by tests) before anything is drawn.
void AttachPc(platform::Machine& machine);

platform::Machine& Pc();
platform::graph::Graphics& Gfx();
platform::Heap& Memory();

// The random-number generator of the program: seeded from the time of day.
void Randomize();
// A whole number in 0 .. n - 1 (0 when n <= 0).
int Random(int n);

}  // namespace zetstat
