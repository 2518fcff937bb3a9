// What the platform needs to know about zetstat.
#pragma once

#include "platform/machine.h"

namespace zetstat {

// The exit code of a run that found a resource file nowhere (0 and 5 are the
// program's own, 1 to 3 the platform's).
inline constexpr int kExitResourceMissing = 4;

const platform::ProgramInfo& ZetstatProgramInfo();

}  // namespace zetstat
