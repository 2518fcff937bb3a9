// The raiders game's key storm: the whole program run headless for many
// minutes of virtual time under random key holds, on the title page, in games
// and at the initials, with the game's state and video memory checked as it
// runs. See docs/hardening.md.
#pragma once

#include <cstdint>
#include <string>

#include "cometraiders/raiders.h"
#include "platform/test_support/key_storm.h"

namespace cometraiders::storm {

using StormOptions = platform::storm::StormOptions;

struct StormReport : platform::storm::StormReport {
  int games = 0;
  int waves = 0;
  unsigned bestScore = 0;     // points
  uint64_t screenChecks = 0;  // checks of a game's screen
};

// The storm of `options.minutes`; then the program is left with Ctrl-C on the title page.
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
