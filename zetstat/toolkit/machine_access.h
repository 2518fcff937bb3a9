// The one machine zetstat runs on, reachable from all of its logic. The
// program entry sets it before anything else runs; tests set their own.
#pragma once

#include "platform/machine.h"

namespace zetstat {

void SetMachine(platform::Machine* machine);
// The machine set by SetMachine; calling it before is a programming error.
platform::Machine& TheMachine();
bool HasMachine();

}  // namespace zetstat
