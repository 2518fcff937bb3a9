/*
 * Holds the shared parts of a storm program's main: reading flag and value pairs, a watchdog in
 * real time, writing a text file, and the report. ReportStorm writes the key script when --keys
 * was given or the storm failed, prints one summary line and, on a failure, the failure and two
 * ways to replay it, returning 0 or 1. A wrong argument exits with 2 through Usage.
 */
#include "platform/test_support/storm_main.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::storm {
namespace {

[[noreturn]] void Usage(const StormProgram& program) {
  std::fprintf(stderr, "usage: %s_storm [--seed N] [--minutes M] [--keys FILE] [--shot FILE] [--timeout SECONDS]\n",
               program.name.c_str());
  std::exit(2);
}

}  // namespace

StormCommandLine ParseStormCommandLine(int argc, char** argv, const StormProgram& program) {
  StormCommandLine c;
  // Arguments are read in pairs, so a flag without a value, or a lone stray argument, reaches
  // Usage.
  for (int i = 1; i < argc; i += 2) {
    std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) Usage(program);
    // Text that is not a number parses to 0; for --timeout that means no watchdog.
    if (a == "--seed") c.options.seed = std::strtoull(value, nullptr, 10);
    else if (a == "--minutes") c.options.minutes = std::strtod(value, nullptr);
    else if (a == "--keys") c.keysFile = value;
    else if (a == "--shot") c.options.failureShot = value;
    else if (a == "--timeout") c.timeout = unsigned(std::strtoul(value, nullptr, 10));
    else Usage(program);
  }
  return c;
}

void StartWatchdog(unsigned seconds, uint64_t seed) {
  if (!seconds) return;
  // The message is built now into a static buffer, because the signal handler may only use
  // async-signal-safe calls such as write and _Exit, not snprintf.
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

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  // fclose flushes the buffered write, so a write error that shows up only then is reported
  // through its result.
  return std::fclose(f) == 0;
}

int ReportStorm(const StormProgram& program, const StormCommandLine& c, const StormReport& r,
                const StormSummary& summary) {
  const char* name = program.name.c_str();
  const unsigned long long seed = c.options.seed;
  // Without --keys the file is named from the program and the seed: NAME-storm-7.keys for seed 7.
  const std::string keys = c.keysFile.empty() ? program.name + "-storm-" + std::to_string(seed) + ".keys" : c.keysFile;
  if (!c.keysFile.empty() || !r.failure.empty()) WriteText(keys, r.script);
  // The virtual minutes are ticks over tickHz over 60: 18 000 ticks at 20 Hz print 15.0.
  std::printf("%s storm, seed %llu: %.1f virtual minutes, %s, %zu key events, %llu checks%s\n", name, seed,
              double(r.ticks) / program.tickHz / 60, summary.counts.c_str(), r.keyEvents,
              (unsigned long long)r.checks, summary.checksDetail.c_str());
  if (r.failure.empty()) return 0;
  std::printf("FAILED: %s\nreplay: %s --headless --seed %llu --keys %s   (or %s_storm --seed %llu --minutes %g)\n",
              r.failure.c_str(), name, seed, keys.c_str(), name, seed, c.options.minutes);
  return 1;
}

}  // namespace platform::storm
