#include "platform/test_support/storm_replay.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/test_support/file_text.h"

namespace platform::storm {

std::string withoutTexts(const std::string& trace) {
  std::istringstream in(trace);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("text ", 0) != 0) out << line << "\n";
  return out.str();
}

Replay replayStorm(const std::string& program, const StormOptions& options, const std::string& script) {
  const std::string keys = options.traceFile + ".keys", trace = options.traceFile + ".replay";
  std::ofstream(keys) << script;
  const std::string command = program + " --headless --seed " + std::to_string(options.seed) + " --keys " + keys +
                              " --trace " + trace + " >/dev/null";
  Replay replay;
  const int status = std::system(command.c_str());
  if (WIFEXITED(status)) replay.exitCode = WEXITSTATUS(status);
  replay.stormTrace = withoutTexts(readWholeFile(options.traceFile));
  replay.replayTrace = withoutTexts(readWholeFile(trace));
  return replay;
}

}  // namespace platform::storm
