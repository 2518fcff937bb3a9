// Runs a program headless with a key script, as a benchmark of how much faster
// than real time the headless mode simulates it.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "platform/machine.h"
#include "platform/session.h"

namespace platform {

// Runs `entry` on a fresh headless machine for every benchmark iteration and
// reports "speedup": seconds of the program's time simulated per real second.
inline void BenchmarkHeadless(benchmark::State& state, const ProgramInfo& info, int (*entry)(Machine&),
                              const std::string& script) {
  MachineOptions options;
  std::string error;
  if (!loadKeyScript(script, info, options.script, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  double simulated = 0;
  for (auto _ : state) {
    Host host;
    Machine machine(info, options, host);
    try {
      entry(machine);
    } catch (const ProgramExit&) {
    }
    simulated += countsToSeconds(machine.now());
  }
  state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

}  // namespace platform
