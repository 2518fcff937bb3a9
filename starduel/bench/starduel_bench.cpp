// How fast the headless mode plays starduel: both robots fighting matches for
// ten minutes of game time.
#include <string>

#include "platform/bench/headless_run.h"
#include "starduel/program.h"

static void RobotMatches(benchmark::State& state) {
  // F3 and F4 hand both ships to the robots; F2 starts a match, and again every
  // 30 s (a match lasts about that long; F2 during a match does nothing).
  std::string script = "F3 F4 ";
  for (int i = 0; i < 20; ++i) script += "F2 wait 2184 ";
  platform::BenchmarkHeadless(state, starduel::StarduelInfo(), starduel::StarduelMain, script);
}
BENCHMARK(RobotMatches)->Unit(benchmark::kMillisecond);
