// The start-up of zetstat as far as it exists: the profile, then the first two
// catalogue lookups of the main screen (its title, then its first message),
// each ending on the fatal error screen when it fails. With every file in
// place it ends with exit code 0.
#include "platform/run.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/machine_access.h"

namespace {

int StartUp(platform::Machine& machine) {
  using namespace zetstat;
  SetMachine(&machine);
  LoadProfile();
  for (const char* id : {"ZETS020", "ZETI030"}) {
    LookupText(id);
    if (StatusCode != kStatusOk) ShowFatalError(ErrorReport);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return platform::run(argc, argv, zetstat::ZetstatProgramInfo(), StartUp); }
