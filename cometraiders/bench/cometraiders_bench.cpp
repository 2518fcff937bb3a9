// How fast the headless mode plays cometraiders: a game of moving and firing,
// two minutes of game time (the game restarts from the title when it ends).
#include "cometraiders/program.h"
#include "platform/bench/headless_run.h"

static void ScriptedGame(benchmark::State& state) {
  std::string script;
  for (int round = 0; round < 6; ++round)  // about 20 s a round at 910.83 ticks a second
    script += "Enter down Space down Left wait 9000 up Left down Right wait 9000 up Right up Space \"ABC\" Enter ";
  platform::BenchmarkHeadless(state, cometraiders::kProgramInfo, cometraiders::RunCometRaiders, script);
}
BENCHMARK(ScriptedGame)->Unit(benchmark::kMillisecond);
