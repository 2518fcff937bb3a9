// cometraiders_storm: the raiders game's key storm from the command line (docs/hardening.md).
#include <cstdio>

#include "raiders_storm.h"
#include "platform/tests/storm_main.h"

int main(int argc, char** argv) {
  using namespace platform::storm;
  const StormCommandLine c = ParseStormCommandLine(
      argc, argv, "cometraiders_storm [--seed N] [--minutes M] [--keys FILE] [--shot FILE] [--timeout SECONDS]");
  StartWatchdog(c.timeout, c.seed);
  cometraiders::storm::StormOptions o;
  o.seed = c.seed;
  o.minutes = c.minutes;
  o.failureShot = c.shotFile;
  const cometraiders::storm::StormReport r = cometraiders::storm::RunRaidersStorm(o);
  std::string keys = c.keysFile.empty() ? "cometraiders-storm-" + std::to_string(c.seed) + ".keys" : c.keysFile;
  if (!c.keysFile.empty() || !r.failure.empty()) WriteText(keys, r.script);
  std::printf("cometraiders storm, seed %llu: %.1f virtual minutes, %d games, %d waves, best score %u, %zu key events, %llu checks (%llu of a game's screen)\n",
              (unsigned long long)c.seed, double(r.ticks) / 910.83 / 60, r.games, r.waves, r.bestScore, r.keyEvents,
              (unsigned long long)r.checks, (unsigned long long)r.screenChecks);
  if (r.failure.empty()) return 0;
  std::printf("FAILED: %s\nreplay: cometraiders --headless --seed %llu --keys %s   (or cometraiders_storm --seed %llu --minutes %g)\n",
              r.failure.c_str(), (unsigned long long)c.seed, keys.c_str(), (unsigned long long)c.seed, c.minutes);
  return 1;
}
