// The program: what the platform needs to know of it, and its entry.
#pragma once

#include "platform/machine.h"

namespace cometraiders {

extern const platform::ProgramInfo kProgramInfo;

// Start-up, then the title page and games until Ctrl-C on the title page.
int RunCometRaiders(platform::Machine& machine);

}  // namespace cometraiders
