// The program: what the platform needs to know of it, and its entry.
#pragma once

#include <memory>

#include "cometraiders/raiders.h"
#include "platform/machine.h"

namespace cometraiders {

extern const platform::ProgramInfo kProgramInfo;

// Start-up, then the title page and games until Ctrl-C on the title page; the
// game is the machine's to keep.
int RunCometRaiders(platform::Machine& machine);
// The same with a game made by the caller, who may look at it meanwhile; the
// game must outlive the picture the machine may still show.
int RunRaiders(Raiders& game);

}  // namespace cometraiders
