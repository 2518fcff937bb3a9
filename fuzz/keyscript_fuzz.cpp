// The key-script reader of the headless mode: any text is either refused with
// a line and a message, or read into steps whose schedule is in time order and
// which a machine then delivers to a program, both to one that reads keys one
// at a time (zetstat) and to one with its own timer and keyboard handler (the
// games).
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/keyscript.h"
#include "platform/machine.h"

namespace {

platform::ProgramInfo KeyByKeyProgram() {
  platform::ProgramInfo info;
  info.name = "keys";
  info.scriptTick = 0;
  info.scriptEndsAtKeyWait = true;
  return info;
}

platform::ProgramInfo GameProgram() {
  platform::ProgramInfo info;
  info.name = "game";
  info.scriptTick = 16390;
  info.scriptEndsAtKeyWait = false;
  info.aliases = {{"u", "KP7"}, {"F12", "ScrollLock"}};
  return info;
}

void CheckSchedule(const platform::Schedule& s) {
  platform::Counts last = 0;
  for (const platform::InputEvent& e : s.events) {
    FUZZ_CHECK(e.at >= last);
    FUZZ_CHECK(e.at <= s.end);
    FUZZ_CHECK(e.type != platform::InputEvent::Type::Key || e.key != nullptr);
    last = e.at;
  }
}

// Screenshots named by the input are not written anywhere.
platform::Schedule WithoutShots(platform::Schedule s) {
  std::erase_if(s.events, [](const platform::InputEvent& e) { return e.type == platform::InputEvent::Type::Shot; });
  return s;
}

// How a session ends: the used-up script ends it with 3; a recorded `quit`
// closes it as the window did, with 0.
bool EndsAsItShould(const platform::Schedule& schedule, int code) {
  const bool quits = std::any_of(schedule.events.begin(), schedule.events.end(),
                                 [](const platform::InputEvent& q) { return q.type == platform::InputEvent::Type::Quit; });
  return code == 3 || (quits && code == 0);
}

// Reads keys until the script ends the session.
void RunKeyByKey(const platform::Schedule& schedule) {
  platform::Host host;
  platform::MachineOptions options;
  options.script = WithoutShots(schedule);
  platform::Machine machine(KeyByKeyProgram(), options, host);
  try {
    for (size_t n = 0;; ++n) {
      FUZZ_CHECK(n <= 2 * schedule.events.size() + 1);  // every key read came from the script
      machine.readKey();
    }
  } catch (const platform::ProgramExit& e) {
    FUZZ_CHECK(EndsAsItShould(schedule, e.code));
  }
}

// A game's handlers take the keys as scan codes while time passes in slices.
void RunGame(const platform::Schedule& schedule) {
  constexpr platform::Counts kLongest = 100ull * 1193182;  // 100 s of virtual time
  if (schedule.end > kLongest) return;
  platform::Host host;
  platform::MachineOptions options;
  options.script = WithoutShots(schedule);
  platform::Machine machine(GameProgram(), options, host);
  uint64_t scanBytes = 0;
  machine.setTimer(16390, [] {});
  machine.setScanHandler([&scanBytes](uint8_t) { ++scanBytes; }, true);
  try {
    for (;;) {
      machine.advance(16390 / 4);
      while (machine.keyAvailable()) machine.readKey();
    }
  } catch (const platform::ProgramExit& e) {
    FUZZ_CHECK(EndsAsItShould(schedule, e.code));
  }
  FUZZ_CHECK(scanBytes <= 6 * schedule.events.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // PrintScreen writes a picture into the current folder: the scratch folder.
  fuzz::EnterScratchFolder();
  std::string text(reinterpret_cast<const char*>(data), size);
  platform::ScriptError error;
  auto steps = platform::parseKeyScript(text, error);
  if (!steps) {
    FUZZ_CHECK(error.line >= 1);
    FUZZ_CHECK(!error.message.empty());
    return 0;
  }
  platform::Schedule byMilliseconds = platform::scheduleKeyScript(*steps, 0);
  platform::Schedule byTicks = platform::scheduleKeyScript(*steps, 16390);
  CheckSchedule(byMilliseconds);
  CheckSchedule(byTicks);
  RunKeyByKey(byMilliseconds);
  RunGame(byTicks);
  fuzz::EmptyScratchFolder();
  return 0;
}
