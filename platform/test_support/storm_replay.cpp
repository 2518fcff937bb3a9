/*
 * Checks that a storm can be replayed: runs the storm for one virtual minute with a trace, writes
 * its key script beside that trace, runs the real program headless on those keys with the same
 * seed and a trace of its own, then compares both traces with their "text " lines removed. Each
 * stage that goes wrong returns its message; the empty string means the two runs matched.
 */
#include "platform/test_support/storm_replay.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/test_support/file_text.h"

namespace platform::storm {

std::string withoutTexts(const std::string& trace) {
  std::istringstream in(trace);
  // Every kept line gets a newline, so a trace without a final newline compares equal to one with
  // it.
  std::ostringstream out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("text ", 0) != 0) out << line << "\n";
  return out.str();
}

namespace {

// The first line where the two traces part, for the message.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream inA(a), inB(b);
  std::string lineA, lineB;
  // n counts lines from 1; the loop stops at the first line that differs or where one trace runs
  // out before the other, shown as "(end)".
  for (int n = 1;; ++n) {
    const bool moreA = bool(std::getline(inA, lineA)), moreB = bool(std::getline(inB, lineB));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || lineA != lineB)
      return "line " + std::to_string(n) + ": storm \"" + (moreA ? lineA : "(end)") + "\", replay \"" +
             (moreB ? lineB : "(end)") + "\"";
  }
}

}  // namespace

std::string replayMismatch(const std::string& program, uint64_t seed, const std::string& traceFile,
                           const std::function<StormReport(const StormOptions&)>& storm) {
  StormOptions options;
  options.seed = seed;
  options.minutes = 1;
  options.traceFile = traceFile;
  const StormReport report = storm(options);
  // A storm that failed has no run worth replaying, so its own failure is returned first.
  if (!report.failure.empty()) return "the storm failed: " + report.failure;

  // Both files sit beside the trace: run.trace gives run.trace.keys and run.trace.replay.
  const std::string keys = traceFile + ".keys", replayTrace = traceFile + ".replay";
  std::ofstream(keys) << report.script;
  const std::string command = program + " --headless --seed " + std::to_string(seed) + " --keys " + keys +
                              " --trace " + replayTrace + " >/dev/null";
  // std::system returns a wait status, hence WIFEXITED and WEXITSTATUS rather than a plain
  // comparison with 0.
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the replay did not end with 0 (status " + std::to_string(status) + ")";
  const std::string stormLines = withoutTexts(readWholeFile(traceFile));
  const std::string replayLines = withoutTexts(readWholeFile(replayTrace));
  // Two traces that are both nearly empty would match and prove nothing, so fewer than 1000 bytes
  // left after removing the text lines counts as a failure.
  if (stormLines.size() < 1000) return "the storm's trace is nearly empty: the run made no sound and read no key";
  if (stormLines != replayLines) return "the replay ran otherwise, " + firstDifference(stormLines, replayLines);
  return "";
}

}  // namespace platform::storm
