// A storm's keys played again by the real program, headless, with the storm's
// seed: the run is the same when the traces match, apart from the text lines
// that the storm's checks add to its own trace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/test_support/key_storm.h"

namespace platform::storm {

// The trace's lines without those that start with "text ".
std::string withoutTexts(const std::string& trace);

// Runs `storm` for a minute of virtual time with `seed`, its trace written to
// `traceFile`, then `program --headless --seed SEED --keys ... --trace ...`
// on the keys it wrote down. "" when the storm held, the replay ended with 0
// and both traces are the same (and not nearly empty); else what went wrong.
std::string replayMismatch(const std::string& program, uint64_t seed, const std::string& traceFile,
                           const std::function<StormReport(const StormOptions&)>& storm);

}  // namespace platform::storm
