// A game's key storm: the whole program run headless for many minutes of
// virtual time under random keys, its state and picture checked just before
// its timer ticks. The run loop is the same for every game: when to check,
// when to decide about keys, letting go of tapped keys, ending the storm,
// failing with the stage, the tick and a screenshot, and the report. A game
// brings its own part as a StormGame: its program, its checks and its keys.
// See docs/hardening.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/test_support/storm_support.h"

namespace platform::storm {

struct StormOptions {
  uint64_t seed = 1;        // the key generator's seed and the machine's time of day (--seed)
  double minutes = 5;       // virtual time of random keys; then the game's keys lead the program to its end
  std::string failureShot;  // a PNG of the screen when a check fails, if set
  std::string traceFile;    // the run's trace, if set; the checks add text lines of their own
};

// What every storm reports; a game's report adds its own counts.
struct StormReport {
  std::string failure;  // empty when every check held and the program ended with 0
  int exitCode = -1;
  uint64_t ticks = 0;
  uint64_t checks = 0;
  size_t keyEvents = 0;
  std::string script;  // the keys as a key script: replay with --headless --seed N --keys
};

// The exit code a failed check ends the program with.
constexpr int kStormFailed = 99;

class KeyStorm;

// A game's own part of its storm.
class StormGame {
 public:
  virtual ~StormGame() = default;
  // Builds the program's state on the machine and runs the program; returns its
  // exit code (or lets the machine's exit unwind).
  virtual int run(Machine& m) = 0;
  // Whenever virtual time moves, before the checks: what must not be missed
  // between two checked ticks (a new stage, say).
  virtual void observe(Machine& m, KeyStorm& storm) {
    (void)m;
    (void)storm;
  }
  // Just before a checked tick: "" when every check holds, else what is wrong.
  virtual std::string check(Machine& m) = 0;
  // The ticks from one decision about keys to the next.
  virtual uint32_t ticksToNextDecision(Random& random) = 0;
  // The keys at a decision while the storm lasts.
  virtual void press(Machine& m, KeyStorm& storm) = 0;
  // The keys at a decision once the storm's time is up (every key already
  // let go): they lead the program to its end.
  virtual void leave(Machine& m, KeyStorm& storm) = 0;
  // Where the program is, for a failure's message ("menu", "game"...).
  virtual std::string stage() const = 0;
};

// How a game's storm runs.
struct StormSetup {
  const ProgramInfo* info = nullptr;
  MachineOptions machine;     // the storm sets its seed and lets it run without a script
  uint64_t keySeed = 1;       // the key generator's seed
  Counts tick = 0;            // the program's timer tick: keys and checks fall on ticks
  uint64_t checkEvery = 1;    // checks on every N-th tick
  uint32_t leaveSeconds = 0;  // virtual seconds the program has, after the storm's time, to end
  std::string leaveKeys;      // what ends it, for the failure when it does not ("F1")
};

// The run loop. A game reaches the keys and the generator through it.
class KeyStorm {
 public:
  KeyStorm(const StormOptions& options, const StormSetup& setup, StormGame& game, StormReport& report);

  // Runs the program to its end and fills the report.
  void run();

  Random& random() { return random_; }
  KeyRecorder& keys() { return keys_; }
  // Presses `key` now and lets go of it at the next decision.
  void tap(Machine& m, const char* key);
  // Lets go of a key held now at the next decision, after the keys tapped so far.
  void releaseAtNextDecision(const char* key) { taps_.push_back(key); }
  // Ends the program with kStormFailed: `what`, with the stage and the tick, is the failure.
  void fail(Machine& m, const std::string& what);

 private:
  void watch(Machine& m);

  const StormOptions& options_;
  const StormSetup& setup_;
  StormGame& game_;
  StormReport& report_;
  Random random_;
  KeyRecorder keys_;
  WatchingHost host_;
  Counts end_;
  Counts nextDecision_ = 0;
  uint64_t checkedTick_ = ~0ull;
  std::vector<const char*> taps_;
};

}  // namespace platform::storm
