// starduel_storm: the duel's key storm from the command line (docs/hardening.md).
#include <cstdio>

#include "duel_storm.h"
#include "platform/tests/storm_main.h"

int main(int argc, char** argv) {
  using namespace platform::storm;
  const StormCommandLine c = ParseStormCommandLine(
      argc, argv, "starduel_storm [--seed N] [--minutes M] [--keys FILE] [--shot FILE] [--timeout SECONDS]");
  StartWatchdog(c.timeout, c.seed);
  starduel::storm::StormOptions o;
  o.seed = c.seed;
  o.minutes = c.minutes;
  o.failureShot = c.shotFile;
  const starduel::storm::StormReport r = starduel::storm::RunDuelStorm(o);
  std::string keys = c.keysFile.empty() ? "starduel-storm-" + std::to_string(c.seed) + ".keys" : c.keysFile;
  if (!c.keysFile.empty() || !r.failure.empty()) WriteText(keys, r.script);
  std::printf("starduel storm, seed %llu: %.1f virtual minutes, %d matches, %d ships destroyed, %zu key events, %llu checks\n",
              (unsigned long long)c.seed, double(r.ticks) / 72.8 / 60, r.matches, r.shipsDestroyed, r.keyEvents,
              (unsigned long long)r.checks);
  if (r.failure.empty()) return 0;
  std::printf("FAILED: %s\nreplay: starduel --headless --seed %llu --keys %s   (or starduel_storm --seed %llu --minutes %g)\n",
              r.failure.c_str(), (unsigned long long)c.seed, keys.c_str(), (unsigned long long)c.seed, c.minutes);
  return 1;
}
