// starduel_storm: the duel's key storm from the command line (docs/hardening.md).
#include <string>

#include "duel_storm.h"
#include "platform/test_support/storm_main.h"

int main(int argc, char** argv) {
  return platform::storm::StormMain(
      argc, argv, {"starduel", 72.8}, starduel::storm::RunDuelStorm,
      [](const starduel::storm::StormReport& r) -> platform::storm::StormSummary {
        return {std::to_string(r.matches) + " matches, " + std::to_string(r.shipsDestroyed) + " ships destroyed", ""};
      });
}
