// The command line of a game's storm program, and its whole `main`:
//   NAME_storm [--seed N] [--minutes M] [--keys FILE] [--shot FILE] [--timeout SECONDS]
// --keys FILE is where the storm's keys are written as a key script (always
// when given; otherwise NAME-storm-SEED.keys when a check fails), --shot FILE
// the screen when a check fails, --timeout S the real seconds before the run
// counts as hung. It prints one line of what the storm did and, on a failure,
// the check that failed and how to replay it. Exit codes: 0 when the storm
// held, 1 when it failed or hung, 2 for a wrong command line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/test_support/key_storm.h"

namespace platform::storm {

// A game's storm program.
struct StormProgram {
  std::string name;   // the game's program ("starduel"); its storm program is NAME_storm
  double tickHz = 0;  // the program's timer ticks in a second, for the virtual minutes
};

// The game's own counts in the summary line: before the key events
// ("3 matches, 1 ships destroyed"), and after the checks (" (of which...)").
struct StormSummary {
  std::string counts;
  std::string checksDetail;
};

struct StormCommandLine {
  StormOptions options;  // --seed, --minutes, --shot
  std::string keysFile;
  unsigned timeout = 0;
};

// Exits with 2 and the usage on a wrong command line.
StormCommandLine ParseStormCommandLine(int argc, char** argv, const StormProgram& program);

// A run that does not end within `seconds` of real time has hung: say so and stop.
void StartWatchdog(unsigned seconds, uint64_t seed);

bool WriteText(const std::string& path, const std::string& text);

// Writes the keys, prints the summary and, on a failure, the replay; returns
// the storm program's exit code.
int ReportStorm(const StormProgram& program, const StormCommandLine& c, const StormReport& r,
                const StormSummary& summary);

// The `main` of a game's storm program: `run` is the game's storm, `summarise`
// gives its own counts from its report.
template <typename Report, typename Summarise>
int StormMain(int argc, char** argv, const StormProgram& program, Report (*run)(const StormOptions&),
              Summarise summarise) {
  const StormCommandLine c = ParseStormCommandLine(argc, argv, program);
  StartWatchdog(c.timeout, c.options.seed);
  const Report r = run(c.options);
  return ReportStorm(program, c, r, summarise(r));
}

}  // namespace platform::storm
