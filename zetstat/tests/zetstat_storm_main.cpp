// zetstat_storm: zetstat's key storm from the command line (docs/hardening.md).
//   zetstat_storm [--seed N] [--keys N] [--folder DIR] [--failed FILE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "zetstat_storm.h"

// Reads the flags as flag-value pairs, so a last flag given without a value is ignored, and an
// unknown flag prints the usage and exits with 2; otherwise it exits 0 when every run held and 1
// when one failed.
int main(int argc, char** argv) {
  zetstat::storm::StormOptions o;
  o.program = ZETSTAT_PATH;
  o.filesDir = ZETSTAT_FILES_DIR;
  // Unless `--folder` is given, the runs take place in a zetstat-storm folder under the system's
  // temporary directory.
  o.folder = (std::filesystem::temp_directory_path() / "zetstat-storm").string();
  std::string failed = "zetstat-storm-failed.keys";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--seed") o.seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--keys") o.keys = std::strtol(v.c_str(), nullptr, 10);
    else if (a == "--folder") o.folder = v;
    else if (a == "--failed") failed = v;
    else {
      std::fprintf(stderr, "usage: zetstat_storm [--seed N] [--keys N] [--folder DIR] [--failed FILE]\n");
      return 2;
    }
  }
  const zetstat::storm::StormReport r = zetstat::storm::RunZetstatStorm(o);
  // Only the counts of exits 0, 3 and 5 are printed, out of the six kept in the report.
  std::printf("zetstat storm, seed %llu: %ld keys in %d runs (exit 0: %d, 3: %d, 5: %d), archive changed after %d, "
              "%d in a hostile folder\n",
              (unsigned long long)o.seed, r.keys, r.runs, r.exits[0], r.exits[3], r.exits[5], r.saves, r.hostile);
  for (const auto& [what, runs] : r.reached) std::printf("  %4d runs: %s\n", runs, what.c_str());
  if (r.failure.empty()) return 0;
  // The failing run's key script is written only on failure, to the `--failed` file, so that it
  // can be replayed with the headless program in the storm's folder.
  std::ofstream(failed) << r.failedScript;
  std::printf("FAILED: %s\nthe failing run's keys: %s (replay in %s: zetstat --headless --keys FILE)\n", r.failure.c_str(),
              failed.c_str(), o.folder.c_str());
  return 1;
}
