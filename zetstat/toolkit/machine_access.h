// The one machine zetstat runs on, reachable from all of its logic, with its
// graphics library and its memory. The program entry sets it before anything
// else runs; tests set their own.
#pragma once

#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/machine.h"

namespace zetstat {

void SetMachine(platform::Machine* machine);
// The machine set by SetMachine; calling it before is a programming error.
platform::Machine& TheMachine();
bool HasMachine();
// The graphics library and the memory budget of the machine set last.
platform::graph::Graphics& Gfx();
platform::Heap& Memory();

}  // namespace zetstat
