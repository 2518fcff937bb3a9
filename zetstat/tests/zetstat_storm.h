// zetstat's key storm: the real program run headless again and again in one
// folder, each run fed a few thousand keys from a seeded generator that knows
// the menus (new data, typing, viewing, saving, loading, discarding, the
// analysis menu, help) and mixes in keys at random; between runs the folder is
// sometimes made hostile (a missing, unreadable, read-only or damaged archive,
// an error log on a full disk). See docs/hardening.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zetstat::storm {

struct StormOptions {
  uint64_t seed = 1;
  long keys = 100000;          // keys in all, over the runs
  long keysPerRun = 2500;
  std::string program;         // the zetstat binary
  std::string filesDir;        // the delivered files
  std::string folder;          // where the runs take place (made empty first)
  unsigned runTimeout = 120;   // real seconds a run may take
};

struct StormReport {
  std::string failure;         // empty when every run held
  long keys = 0;               // keys the program read
  int runs = 0;
  int exits[6] = {};           // runs that ended with 0 .. 5
  int saves = 0;               // runs after which the archive had changed
  int hostile = 0;             // runs in a hostile folder
  std::string failedScript;    // the key script of the failing run
  // Screens and messages reached: how many runs showed each of kLandmarks.
  std::vector<std::pair<std::string, int>> reached;
};

// Catalogue texts that mark the screens and moments a storm should reach.
extern const std::vector<std::pair<const char*, const char*>> kLandmarks;

StormReport RunZetstatStorm(const StormOptions& options);

// The key script of one run: `keys` keys (about) from the generator.
std::string GenerateKeys(uint64_t seed, long keys, long& counted);

// "" when `after` differs from `before` only by whole 720-byte records of the
// archive's layout written at record boundaries (appended, or over a record or
// over a last record cut short); else what is wrong.
std::string CheckArchiveChange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);

}  // namespace zetstat::storm
