// The games' key-storm harness, on a small program of its own: when it checks,
// when it presses keys, how it ends the program, how a failure is reported, and
// what the storm program prints and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/test_support/storm_main.h"
#include "platform/test_support/file_text.h"
#include "platform/test_support/storm_replay.h"

namespace platform::storm {
namespace {

// Its 1310 is the same timer value that Counter::run and CounterSetup use.
const ProgramInfo kCounterInfo{"counter", "1", "", {"default"}, 1310, false, {}};

// Counts its ticks and the keys it reads; Esc ends it with `exitCode`, and an
// 'x' breaks it (for the check to find). Ignoring Esc, it never ends.
struct Counter {
  uint64_t ticks = 0;
  int keys = 0;
  bool broken = false;
  int exitCode = 0;
  bool endsOnEsc = true;

  // Installs a 1310 timer whose callback counts ticks, then on each tick reads every waiting key;
  // the only way out of the loop is Esc with endsOnEsc set.
  int run(Machine& m) {
    m.setTimer(1310, [this] { ++ticks; });
    for (;;) {
      m.waitTick();
      while (m.keyAvailable()) {
        const BiosKey k = m.readKey();
        ++keys;
        // 27 is Esc; when endsOnEsc is false the loop never returns, and the harness must notice
        // that.
        if (k.ch == 27 && endsOnEsc) return exitCode;
        if (k.ch == 'x') broken = true;
      }
    }
  }
};

class CounterStorm : public StormGame {
 public:
  Counter counter;
  const char* key = "a";      // tapped at each decision
  // Records m.tickCount() at each check, so tests can see which ticks were checked.
  std::vector<uint64_t> checkedTicks;

  int run(Machine& m) override { return counter.run(m); }
  std::string check(Machine& m) override {
    checkedTicks.push_back(m.tickCount());
    return counter.broken ? "broken" : "";
  }
  // A decision every 3 ticks gives one tap of key on every third tick.
  uint32_t ticksToNextDecision(Random&) override { return 3; }
  void press(Machine& m, KeyStorm& storm) override { storm.tap(m, key); }
  void leave(Machine& m, KeyStorm& storm) override { storm.tap(m, "Esc"); }
  std::string stage() const override { return "counting"; }
};

StormSetup CounterSetup() {
  StormSetup s;
  s.info = &kCounterInfo;
  s.tick = 1310;
  // After the leaving keys the program gets two seconds to end; a later test expects about 2.5 ×
  // 910.83 ticks for half a second of storm plus these two.
  s.leaveSeconds = 2;
  s.leaveKeys = "Esc";
  return s;
}

StormReport RunCounter(CounterStorm& game, const StormOptions& options, const StormSetup& setup = CounterSetup()) {
  StormReport report;
  KeyStorm(options, setup, game, report).run();
  return report;
}

// StormOptions counts minutes, so Seconds(1) sets 1/60.
StormOptions Seconds(double s) {
  StormOptions o;
  o.minutes = s / 60;
  return o;
}

TEST(KeyStorm, ChecksEveryTickPressesKeysOnTicksAndEndsWithTheGamesKeys) {
  CounterStorm game;
  const StormReport r = RunCounter(game, Seconds(1));
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.ticks, game.counter.ticks);
  EXPECT_GE(r.ticks, 911u) << "a second of 910.83 Hz ticks";
  EXPECT_EQ(r.checks, game.checkedTicks.size());
  // The last tick or two, after Esc, are not checked.
  EXPECT_GE(r.checks + 2, r.ticks) << "all but the last ticks are checked";
  // Checks fall on ticks that follow one another with no gap.
  for (size_t i = 1; i < game.checkedTicks.size(); ++i) ASSERT_EQ(game.checkedTicks[i], game.checkedTicks[i - 1] + 1);
  // A tap every third tick, down and up, and Esc at the end.
  EXPECT_NEAR(double(r.keyEvents), 2.0 * 911 / 3, 4);
  // Each tap is two key events, but only its press is read as a key, and Esc adds one more read.
  EXPECT_EQ(game.counter.keys, int(r.keyEvents / 2) + 1) << "every 'a' pressed and let go, and Esc pressed";
  // The script starts with a one-tick wait and the first press; between taps, the release of one
  // and the press of the next follow a three-tick wait.
  EXPECT_EQ(r.script.substr(0, 14), "wait 1\ndown a\n");
  EXPECT_NE(r.script.find("wait 3\nup a\ndown a\n"), std::string::npos);
  EXPECT_NE(r.script.find("down Esc\n"), std::string::npos);
  EXPECT_EQ(r.script.substr(r.script.size() - 10), "wait 1000\n");
}

TEST(KeyStorm, ChecksOnEveryNthTickOnly) {
  CounterStorm game;
  StormSetup setup = CounterSetup();
  // With checkEvery set to 2, only even ticks are checked, about half of them.
  setup.checkEvery = 2;
  const StormReport r = RunCounter(game, Seconds(0.5), setup);
  EXPECT_EQ(r.failure, "");
  ASSERT_GT(game.checkedTicks.size(), 200u);
  EXPECT_NEAR(double(game.checkedTicks.size()), double(r.ticks) / 2, 2);
  for (uint64_t t : game.checkedTicks) ASSERT_EQ(t % 2, 0u) << t;
}

TEST(KeyStorm, AFailedCheckEndsTheProgramWithTheStageTheTickAndAScreenshot) {
  CounterStorm game;
  game.key = "x";
  StormOptions o = Seconds(1);
  o.failureShot = ::testing::TempDir() + "storm_test_failure.png";
  // Removing the file first means its presence afterwards proves this run wrote it.
  std::filesystem::remove(o.failureShot);
  const StormReport r = RunCounter(game, o);
  EXPECT_EQ(r.exitCode, kStormFailed);
  // 'x' is pressed just before the first tick and read after it; the check
  // before the second tick finds it.
  EXPECT_EQ(r.failure, "broken (counting, tick 1)");
  EXPECT_TRUE(std::filesystem::exists(o.failureShot));
  // The run stops at the failure, long before a second's worth of ticks.
  EXPECT_LT(r.ticks, 10u);
}

TEST(KeyStorm, AProgramThatDoesNotEndAfterTheGamesKeysFails) {
  CounterStorm game;
  // The counter now ignores Esc and never returns, so the harness must stop it itself once
  // leaveSeconds has passed.
  game.counter.endsOnEsc = false;
  const StormReport r = RunCounter(game, Seconds(0.5));
  EXPECT_EQ(r.exitCode, kStormFailed);
  // rfind with position 0 tests that the failure starts with the text; the tick number after it
  // varies.
  EXPECT_EQ(r.failure.rfind("the program did not end after Esc (counting, tick ", 0), 0u) << r.failure;
  EXPECT_NEAR(double(r.ticks), 2.5 * 910.83, 4) << "half a second of storm and two to end";
}

TEST(KeyStorm, AnExitCodeOtherThan0IsAFailure) {
  CounterStorm game;
  game.counter.exitCode = 3;
  // A nonzero code returned by run becomes the report's exit code and is named in the failure.
  const StormReport r = RunCounter(game, Seconds(0.2));
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.failure, "the program ended with exit code 3");
}

TEST(StormProgram, ReadsItsCommandLine) {
  const char* argv[] = {"counter_storm", "--seed", "7", "--minutes", "2.5", "--keys", "k.keys",
                        "--shot", "f.png", "--timeout", "60"};
  const StormCommandLine c = ParseStormCommandLine(11, const_cast<char**>(argv), {"counter", 910.83});
  EXPECT_EQ(c.options.seed, 7u);
  EXPECT_EQ(c.options.minutes, 2.5);
  EXPECT_EQ(c.keysFile, "k.keys");
  EXPECT_EQ(c.options.failureShot, "f.png");
  EXPECT_EQ(c.timeout, 60u);
  // No trace file was given, so it stays empty.
  EXPECT_EQ(c.options.traceFile, "");
}

TEST(StormProgram, AWrongCommandLineEndsWithItsUsageAndExitCode2) {
  const char* unknown[] = {"counter_storm", "--speed", "7"};
  // EXPECT_EXIT runs each call in a child process; the expected text is a regular expression, so
  // the brackets are escaped. A missing value after "--seed" also exits with code 2.
  EXPECT_EXIT(ParseStormCommandLine(3, const_cast<char**>(unknown), {"counter", 910.83}),
              ::testing::ExitedWithCode(2),
              "usage: counter_storm \\[--seed N\\] \\[--minutes M\\] \\[--keys FILE\\] \\[--shot FILE\\] \\[--timeout SECONDS\\]");
  const char* noValue[] = {"counter_storm", "--seed"};
  EXPECT_EXIT(ParseStormCommandLine(2, const_cast<char**>(noValue), {"counter", 910.83}), ::testing::ExitedWithCode(2),
              "usage: counter_storm");
}

TEST(StormProgram, ReportsAStormThatHeldAndWritesItsKeysWhenAsked) {
  StormCommandLine c;
  c.options.seed = 5;
  c.keysFile = ::testing::TempDir() + "storm_test_held.keys";
  StormReport r;
  r.exitCode = 0;
  // 27325 ticks at 910.83 Hz make 30 seconds, printed as 0.5 virtual minutes.
  r.ticks = 27325;  // half a minute at 910.83 Hz
  r.checks = 12;
  r.keyEvents = 4;
  r.script = "down a\nwait 1000\n";
  ::testing::internal::CaptureStdout();
  // The first string follows the minutes and the second follows the check count; a storm that held
  // returns 0 and still writes the keys file.
  const int code = ReportStorm({"counter", 910.83}, c, r, {"2 rounds", " (10 of a round)"});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "counter storm, seed 5: 0.5 virtual minutes, 2 rounds, 4 key events, 12 checks (10 of a round)\n");
  EXPECT_EQ(platform::readWholeFile(c.keysFile), r.script);
}

TEST(StormProgram, ReportsAFailureWithItsReplay) {
  StormCommandLine c;
  c.options.seed = 9;
  c.options.minutes = 1.5;
  c.keysFile = ::testing::TempDir() + "storm_test_failed.keys";
  // Removing the file first means the readback proves ReportStorm wrote it.
  std::filesystem::remove(c.keysFile);
  StormReport r;
  r.failure = "broken (counting, tick 3)";
  r.script = "down x\n";
  ::testing::internal::CaptureStdout();
  const int code = ReportStorm({"counter", 910.83}, c, r, {"0 rounds", ""});
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  // A failure returns 1 and prints two replay commands: the program with --headless, the seed and
  // the keys file, or the storm program with the same seed and minutes.
  EXPECT_NE(out.find("FAILED: broken (counting, tick 3)\nreplay: counter --headless --seed 9 --keys " + c.keysFile +
                     "   (or counter_storm --seed 9 --minutes 1.5)\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(platform::readWholeFile(c.keysFile), r.script);
}

// The storm's checks write text lines of their own into its trace; a replay
// compares everything else, and nothing else is dropped.
TEST(StormReplay, ComparesTracesWithoutTheirTextLines) {
  // Only lines that start with "text " are dropped; "context" and a bare "text" line stay.
  EXPECT_EQ(withoutTexts("tick 1\ntext 0 0 3 \"x\"\nkey a\ncontext\ntext\n"), "tick 1\nkey a\ncontext\ntext\n");
  EXPECT_EQ(withoutTexts(""), "");
}

}  // namespace
}  // namespace platform::storm
