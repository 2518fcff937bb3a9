// The raiders game's key storm: the whole program run headless for many
// minutes of virtual time under random key holds, on the title page, in games
// and at the initials, with the game's state and video memory checked as it
// runs. See docs/hardening.md.
#pragma once

#include <cstdint>
#include <string>

#include "cometraiders/raiders.h"

namespace cometraiders::storm {

struct StormOptions {
  uint64_t seed = 1;        // the key generator's seed and the machine's time of day (--seed)
  double minutes = 5;       // virtual time of random keys; then the program is left with Ctrl-C
  std::string failureShot;  // a PNG of the screen when a check fails, if set
  std::string traceFile;    // the run's trace, if set; the checks add text lines of their own
};

struct StormReport {
  std::string failure;  // empty when every check held and the program ended with 0
  int exitCode = -1;
  uint64_t ticks = 0;
  int games = 0;
  int waves = 0;
  unsigned bestScore = 0;    // points
  uint64_t checks = 0;
  uint64_t screenChecks = 0;  // checks of a game's screen
  size_t keyEvents = 0;
  std::string script;  // the keys as a key script: replay with --headless --seed N --keys
};

StormReport RunRaidersStorm(const StormOptions& options);

// The checks, each "" when it holds, else what is wrong.
// The objects: on the screen and in their lanes, the counts of attackers and
// bombs, the list of dying attackers, the reserve.
std::string CheckObjects(const Raiders& g);
// A game's video memory: with every object's picture, the reserve icons, the
// scores and the initials cleared, nothing is left lit.
std::string CheckGameScreen(const Raiders& g);
// Whether the screen is the title page as the program draws it now.
bool ShowsTitlePage(const Raiders& g);

}  // namespace cometraiders::storm
