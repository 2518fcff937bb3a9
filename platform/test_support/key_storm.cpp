#include "platform/test_support/key_storm.h"

namespace platform::storm {

KeyStorm::KeyStorm(const StormOptions& options, const StormSetup& setup, StormGame& game, StormReport& report)
    : options_(options), setup_(setup), game_(game), report_(report), random_(setup.keySeed), keys_(setup.tick),
      end_(Counts(options.minutes * 60 * kPitHz)) {}

void KeyStorm::run() {
  MachineOptions mo = setup_.machine;
  mo.scripted = false;
  mo.seed = uint32_t(options_.seed);
  host_.onSync = [this](Machine& m) { watch(m); };
  Machine machine(*setup_.info, mo, host_);
  if (!options_.traceFile.empty()) machine.trace().open(options_.traceFile);
  try {
    report_.exitCode = game_.run(machine);
  } catch (const ProgramExit& e) {
    report_.exitCode = e.code;
  }
  machine.finish(report_.exitCode);
  report_.ticks = machine.tickCount();
  report_.keyEvents = keys_.events();
  report_.script = keys_.script("wait 1000\n");
  if (report_.failure.empty() && report_.exitCode != 0)
    report_.failure = "the program ended with exit code " + std::to_string(report_.exitCode);
  if (report_.failure.empty() && !keys_.onTicks()) report_.failure = "a key came between two ticks";
  host_.onSync = nullptr;
}

void KeyStorm::tap(Machine& m, const char* key) {
  keys_.down(m, key);
  taps_.push_back(key);
}

void KeyStorm::fail(Machine& m, const std::string& what) {
  report_.failure = what + " (" + game_.stage() + ", tick " + std::to_string(m.tickCount()) + ")";
  if (!options_.failureShot.empty()) m.saveScreenshot(options_.failureShot);
  m.exit(kStormFailed);
}

void KeyStorm::watch(Machine& m) {
  game_.observe(m, *this);

  // The checks and the keys come just before a tick: the program's work since
  // the last tick has ended.
  const bool beforeTick = m.now() % setup_.tick == 0 && m.tickCount() + 1 == m.now() / setup_.tick;
  if (!beforeTick || m.tickCount() == checkedTick_ || m.tickCount() % setup_.checkEvery) return;
  checkedTick_ = m.tickCount();
  ++report_.checks;
  const std::string problem = game_.check(m);
  if (!problem.empty()) fail(m, problem);

  // Keys are pressed and released on the ticks, where a key script can put them.
  if (m.now() < nextDecision_) return;
  nextDecision_ = m.now() + setup_.tick * game_.ticksToNextDecision(random_);
  for (const char* k : taps_) keys_.up(m, k);
  taps_.clear();
  if (m.now() < end_) return game_.press(m, *this);
  // The end of the storm: every key up, and the game's keys to end the program.
  keys_.releaseAll(m);
  if (m.now() > end_ + Counts(setup_.leaveSeconds) * kPitHz)
    fail(m, "the program did not end after " + setup_.leaveKeys);
  game_.leave(m, *this);
}

}  // namespace platform::storm
