// What the platform needs to know about zetstat.
#pragma once

#include "platform/machine.h"

namespace zetstat {

const platform::ProgramInfo& ZetstatProgramInfo();

}  // namespace zetstat
