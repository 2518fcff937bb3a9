// A zetstat screen on a headless machine of the chosen adapter.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {

struct ScreenFixture {
  explicit ScreenFixture(const std::string& adapter = "vga") {
    platform::MachineOptions options;
    options.scripted = false;
    options.adapter = adapter;
    machine = std::make_unique<platform::Machine>(info(), options, host);
    SetMachine(machine.get());
  }
  static platform::ProgramInfo info() {
    return platform::ProgramInfo{"zetstat", "test", "", {"vga", "ega", "cga", "hercules", "att400", "pc3270", "none"},
                                 0, true, {}};
  }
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
