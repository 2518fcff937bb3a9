// A storm's keys played again by the real program, headless, with the storm's
// seed: the run is the same when the traces match, apart from the text lines
// that the storm's checks add to its own trace.
#pragma once

#include <string>

#include "platform/test_support/key_storm.h"

namespace platform::storm {

// The trace's lines without those that start with "text ".
std::string withoutTexts(const std::string& trace);

struct Replay {
  int exitCode = -1;        // the replaying program's, -1 when it did not end by itself
  std::string stormTrace;   // the storm's trace file, text lines left out
  std::string replayTrace;  // the program's trace, text lines left out
};

// Writes `script` beside the storm's trace (options.traceFile, which the storm
// wrote) and runs `program --headless --seed S --keys ... --trace ...` on it.
Replay replayStorm(const std::string& program, const StormOptions& options, const std::string& script);

}  // namespace platform::storm
