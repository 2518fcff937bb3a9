// The command line of a storm program: --seed N, --minutes M, --keys FILE (where
// the storm's keys are written as a key script), --shot FILE (the screen when a
// check fails) and --timeout S (real seconds before the run counts as hung).
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform::storm {

struct StormCommandLine {
  uint64_t seed = 1;
  double minutes = 5;
  std::string keysFile;
  std::string shotFile;
  unsigned timeout = 0;
};

inline StormCommandLine ParseStormCommandLine(int argc, char** argv, const char* usage) {
  StormCommandLine c;
  for (int i = 1; i < argc; i += 2) {
    std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      std::fprintf(stderr, "usage: %s\n", usage);
      std::exit(2);
    }
    if (a == "--seed") c.seed = std::strtoull(value, nullptr, 10);
    else if (a == "--minutes") c.minutes = std::strtod(value, nullptr);
    else if (a == "--keys") c.keysFile = value;
    else if (a == "--shot") c.shotFile = value;
    else if (a == "--timeout") c.timeout = unsigned(std::strtoul(value, nullptr, 10));
    else {
      std::fprintf(stderr, "usage: %s\n", usage);
      std::exit(2);
    }
  }
  return c;
}

// A run that does not end within `seconds` of real time has hung: say so and stop.
inline void StartWatchdog(unsigned seconds, uint64_t seed) {
  if (!seconds) return;
  static char message[128];
  std::snprintf(message, sizeof message, "storm: no end after %u s of real time (seed %llu): hung\n", seconds,
                (unsigned long long)seed);
  std::signal(SIGALRM, [](int) {
    ssize_t ignored = ::write(2, message, std::strlen(message));
    (void)ignored;
    std::_Exit(1);
  });
  ::alarm(seconds);
}

inline bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace platform::storm
