// Runs the real zetstat program headless in the current folder (a TestFolder)
// with a key script, and collects what it left: exit code, trace, error output.
#pragma once

#include <string>

namespace zetstat::testing {

struct ProgramRun {
  int code = -1;
  std::string trace;
  std::string errors;
  // The trace lines from the first that contains `from` on.
  std::string traceFrom(const std::string& from) const;
};

ProgramRun RunZetstat(const std::string& keys, const std::string& options = "");

// The text of a catalogue identifier in the folder's files, as the trace writes it (UTF-8).
std::string CatalogueText(const char* id);

}  // namespace zetstat::testing
