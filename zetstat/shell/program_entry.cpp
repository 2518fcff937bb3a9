#include "zetstat/shell/program_entry.h"

#include <filesystem>
#include <system_error>

#include "platform/exit_codes.h"
#include "platform/paths.h"
#include "zetstat/resources/file_places.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/main_screen.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/fixed_texts.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {

namespace {

// Finds every file (docs/zetstat.md, "Where the files are"); a resource file
// found nowhere ends the run with one line and kExitResourceMissing.
void PlaceFiles(platform::Machine& machine) {
  std::error_code ec;
  FileSearch search;
  search.current = std::filesystem::current_path(ec);
  search.installed = InstalledResourceFolders(platform::ExecutableFolder(), machine.language());
  search.userData = platform::UserDataFolder("zetstat");
  search.languageChosen = machine.languageChosen();
  const FilePlaces places = FindFilePlaces(search);
  if (!places.missing.empty()) {
    machine.errorLine(MissingFileMessage(places));
    machine.exit(kExitResourceMissing);
  }
  UseFilePlaces(places);
  // The archive's folder cannot be made: the first save will end on the
  // error screen, so the variable to mend is named now.
  if (places.archiveInUserData) {
    const std::string problem = platform::UserDataFolderProblem("zetstat");
    if (!problem.empty()) machine.errorLine(problem);
  }
  SetTextLanguage(machine.language() == "en" ? TextLanguage::English : TextLanguage::Italian);
}

}  // namespace

int ZetstatEntry(platform::Machine& machine) {
  SetMachine(&machine);
  PlaceFiles(machine);
  // The profile, the command texts and the open help file; a failure here is
  // not examined: the first catalogue lookup of the main screen resets it.
  LoadProfile();
  MainScreen();
  return platform::kExitSuccess;
}

}  // namespace zetstat
