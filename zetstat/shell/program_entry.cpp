#include "zetstat/shell/program_entry.h"

#include "zetstat/resources/profile.h"
#include "zetstat/shell/main_screen.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

int ZetstatEntry(platform::Machine& machine) {
  SetMachine(&machine);
  // The profile, the command texts and the open help file; a failure here is
  // not examined: the first catalogue lookup of the main screen resets it.
  LoadProfile();
  MainScreen();
  return 0;
}

}  // namespace zetstat
