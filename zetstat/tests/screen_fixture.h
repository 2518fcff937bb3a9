// A zetstat screen on a headless machine of the chosen adapter, the run's
// shared state as a run starts.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/session.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/shell/run_state.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

struct ScreenFixture {
  // A machine of `adapter`; with a key script, the keys it types.
  explicit ScreenFixture(const std::string& adapter = "vga", const std::string& keys = "") {
    platform::MachineOptions options;
    options.scripted = !keys.empty();
    options.adapter = adapter;
    std::string error;
    if (!keys.empty()) platform::loadKeyScript(keys, info(), options.script, error);
    machine = std::make_unique<platform::Machine>(info(), options, host);
    SetMachine(machine.get());
    ResetRunState();  // each test is a run of its own
  }
  static const platform::ProgramInfo& info() { return ZetstatProgramInfo(); }
  uint8_t pixel(int x, int y) const { return machine->display().framebuffer().at(x, y); }
  int lit(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
    return n;
  }
  // Runs `f`, which is expected to end the program; returns its exit code or -1.
  template <typename F>
  int exitCodeOf(F f) {
    try {
      f();
    } catch (const platform::ProgramExit& e) {
      return e.code;
    }
    return -1;
  }

  platform::Host host;
  std::unique_ptr<platform::Machine> machine;
};

}  // namespace zetstat
