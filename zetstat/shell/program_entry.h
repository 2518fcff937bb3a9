// The program entry: the start-up order of zetstat.
#pragma once

#include "platform/machine.h"

namespace zetstat {

int ZetstatEntry(platform::Machine& machine);

}  // namespace zetstat
