// The duel's key storm: the whole program run headless for many minutes of
// virtual time under random key holds, in the menu and in matches, with every
// rule of the game's state and of its video memory checked at every tick.
// See docs/hardening.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/test_support/key_storm.h"
#include "starduel/game.h"

namespace starduel::storm {

using StormOptions = platform::storm::StormOptions;

struct StormReport : platform::storm::StormReport {
  int matches = 0;
  int shipsDestroyed = 0;
};

// The storm of `options.minutes`; then F1 leaves the match, if one is on, and the program.
StormReport RunDuelStorm(const StormOptions& options);

// A match of the two robots left to itself for `hours` of virtual time (the
// keys F3 F4 F2 at the start), then F1 twice: back to the menu and the end.
// While only the low-shield warning sounds, every warning tick is checked for
// the tone's pitch and the shield letters' blinking; the objects and the
// screen are checked every 61 ticks.
struct RobotMatchReport {
  std::string failure;  // empty when every check held and the program ended with 0
  int exitCode = -1;
  uint64_t ticks = 0;
  int shipsDestroyed = 0;
  uint64_t warningTicks = 0;  // warning ticks checked
  uint64_t screenChecks = 0;
};
RobotMatchReport RunRobotMatch(uint64_t seed, double hours);

// The checks, each "" when it holds, else what is wrong.
// The objects: positions on the playfield, shields, energy, lifetimes.
// `hyperspaceInExplosion` as below: the ship back from hyperspace may stand anywhere.
std::string CheckObjects(const Game& g, bool hyperspaceInExplosion = false);
// A match's video memory: with everything XOR-drawn erased, the star field of
// the match's start, the planet and valid status bars are all that is left.
// `hyperspaceInExplosion`: a ship was in hyperspace while the other exploded.
std::string CheckMatchScreen(const Game& g, const std::vector<uint8_t>& stars, bool hyperspaceInExplosion = false);
// The menu cycle's video memory: the star field, the menu bar as the switches
// stand, and one phase of the cycle (scores and title glyphs, instructions,
// keys, or nothing).
std::string CheckMenuScreen(const Game& g, const std::vector<uint8_t>& stars);
// The star fields, taken at the first moment of a match or of the menu cycle.
std::vector<uint8_t> MatchStars(const Game& g);
std::vector<uint8_t> MenuStars(const Game& g);

}  // namespace starduel::storm
