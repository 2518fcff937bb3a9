// The summary indices of the largest distribution zetstat analyses: 25 classes
// of 1000 observations in all, computed alone and with the summary screen
// drawn, as an analysis does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "zetstat/analysis/analysis_state.h"
#include "zetstat/analysis/summary_indices.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

namespace zetstat {
namespace {

// A headless VGA machine in a folder with the delivered files, the screen
// opened and the distribution typed in.
struct Setup {
  // Copies every regular file of ZETSTAT_FILES_DIR into a temporary folder, overwriting copies
  // from earlier runs, and makes it the current folder before the machine is made.
  Setup() {
    folder = std::filesystem::temp_directory_path() / "zetstat_bench";
    std::filesystem::create_directories(folder);
    for (const auto& f : std::filesystem::directory_iterator(ZETSTAT_FILES_DIR))
      if (f.is_regular_file())
        std::filesystem::copy_file(f.path(), folder / f.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(folder);
    platform::MachineOptions options;
    options.scripted = false;
    machine = std::make_unique<platform::Machine>(ZetstatProgramInfo(), options, host);
    // The machine is installed before the profile loads and the screen opens, since those steps
    // follow it.
    SetMachine(machine.get());
    LoadProfile();
    InitScreen();
    ClearDataSet();
    openWorkArea();
    // Labels run 10, 20, 30 and so on; every class holds 40 except the last, which takes the rest
    // of 1000: with 25 classes, 1000 - 40 * 24 = 40.
    Data.classCount = kMaxClasses;
    Data.currentKind = DataKind::Distribution;
    Data.classAlpha = false;
    for (int i = 1; i <= kMaxClasses; ++i) {
      Data.classLabel[i] = std::to_string(10 * i);
      Data.classFreq[i] = std::to_string(i == kMaxClasses ? 1000 - 40 * (kMaxClasses - 1) : 40);
    }
  }
  // Sets the work area window and the text-line world and makes both current, so the drawn summary
  // lands in the work area.
  static void openWorkArea() {
    SetWindow(WindowSlot::WorkArea, WorkAreaRect());
    SetWorld(WorldSlot::Lines, kTextLineWorld);
    UseWorld(WorldSlot::Lines);
    UseWindow(WindowSlot::WorkArea);
  }
  std::filesystem::path folder;
  platform::Host host;
  std::unique_ptr<platform::Machine> machine;
};

// A function-local static, so the setup is built by whichever benchmark runs first and shared by
// both.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void ComputeOnly(benchmark::State& state) {
  // Called before the timed loop so that building the setup is not measured.
  TheSetup();
  SummaryIndices indices;
  for (auto _ : state) {
    indices = ComputeIndicesOf("0");
    // Keeps the computed indices from being discarded as unused.
    benchmark::DoNotOptimize(indices.stdDev);
  }
  // Reports the observation count of the last computation, 1000 for the data above.
  state.counters["observations"] = indices.n;
}
BENCHMARK(ComputeOnly)->Unit(benchmark::kMicrosecond);

void ComputeAndShow(benchmark::State& state) {
  TheSetup();
  // Set once before the loop so that each iteration also draws the summary screen; Analysis is
  // global, so the mode stays set afterwards.
  Analysis.summaryDisplayMode = 1;
  for (auto _ : state) {
    const SummaryResult result = ComputeSummaryIndices("0");
    benchmark::DoNotOptimize(result.stdDev);
  }
}
BENCHMARK(ComputeAndShow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zetstat
