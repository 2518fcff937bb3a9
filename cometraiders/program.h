// The program: what the platform needs to know of it, and its entry.
#pragma once

#include <memory>

#include "cometraiders/raiders.h"
#include "platform/machine.h"

namespace cometraiders {

extern const platform::ProgramInfo kProgramInfo;

// Start-up, then the title page and games until Ctrl-C on the title page.
int RunCometRaiders(platform::Machine& machine);
// The same with a game made by the caller, who may look at it meanwhile.
int RunRaiders(std::shared_ptr<Raiders> game);

}  // namespace cometraiders
