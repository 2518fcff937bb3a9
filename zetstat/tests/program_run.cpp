/*
 * Runs the real zetstat binary as a child process from the current test folder and turns what it
 * leaves on disk into a ProgramRun. The key script is written to keys.txt, the program runs
 * headless with its trace sent to trace.txt and its error output to stderr.txt, and both files are
 * read back once the program ends.
 */
#include "program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "test_folder.h"
#include "zetstat/resources/catalogue.h"

namespace zetstat::testing {

std::string ProgramRun::traceFrom(const std::string& from) const {
  size_t at = trace.find(from);
  if (at == std::string::npos) return {};
  // The match may fall mid-line, so the cut starts just after the newline before it; a match on
  // the first line (no newline found) starts at 0.
  size_t lineStart = trace.rfind('\n', at);
  return trace.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
}

ProgramRun RunZetstat(const std::string& keys, const std::string& options) {
  std::ofstream("keys.txt") << keys;
  // Removing the old trace means a run that writes none cannot hand back the previous run's trace.
  std::filesystem::remove("trace.txt");
  // The user's data folder inside the test's folder: no test touches the real one.
  std::string command = "XDG_DATA_HOME=\"$PWD/data\" " + std::string(ZETSTAT_PATH) +
                        " --headless --keys keys.txt --trace trace.txt " + options + " 2>stderr.txt";
  int status = std::system(command.c_str());
  ProgramRun run;
  // A child that did not exit normally, such as one killed by a signal, is reported as -1.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.trace = ReadText("trace.txt");
  run.errors = ReadText("stderr.txt");
  return run;
}

std::string CatalogueText(const char* id) {
  LookupText(id);
  // The fourth character of the identifier picks the buffer LookupText filled: 'S' reads
  // CatalogString, anything else CatalogMessage; either is converted from code page 437 to UTF-8.
  return platform::cp437ToUtf8(id[3] == 'S' ? CatalogString.str() : CatalogMessage.str());
}

}  // namespace zetstat::testing
