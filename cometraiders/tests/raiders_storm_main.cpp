// cometraiders_storm: the raiders game's key storm from the command line (docs/hardening.md).
#include <string>

#include "platform/test_support/storm_main.h"
#include "raiders_storm.h"

int main(int argc, char** argv) {
  // StormMain's result is returned as the exit status; it is handed RunRaidersStorm, and the
  // lambda turns that run's report into a two-part summary.
  return platform::storm::StormMain(
      argc, argv, {"cometraiders", 910.83}, cometraiders::storm::RunRaidersStorm,
      [](const cometraiders::storm::StormReport& r) -> platform::storm::StormSummary {
        // The first part reads, for example, "4 games, 9 waves, best score 1200"; the second adds
        // the count of screen checks in parentheses.
        return {std::to_string(r.games) + " games, " + std::to_string(r.waves) + " waves, best score " +
                    std::to_string(r.bestScore),
                " (" + std::to_string(r.screenChecks) + " of a game's screen)"};
      });
}
