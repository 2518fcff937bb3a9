// Recorded sessions: a session in a stand-in for the window (input at random
// moments, a host that notices it late, a program that falls behind) is
// recorded, the recording is parsed and replayed headless, and the program must
// see exactly the same things at the same moments. Also the times written,
// a recording that cannot be written, and a demo that the user takes over.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <unistd.h>
#include <sstream>

#include "platform/recorder.h"
#include "platform/session.h"
#include "platform/test_support/file_text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Times written in either unit read back as the very same count.
TEST(RecordedTime, EveryCountReadsBackExactly) {
  std::mt19937_64 random(7);
  for (Counts tick : {Counts(0), Counts(1310), Counts(16390), Counts(65536)}) {
    for (int i = 0; i < 20000; ++i) {
      Counts at = i < 5000 ? Counts(i) : random() % (Counts(1) << 40);
      const std::string text = formatScriptTime(at, tick);
      ScriptError error;
      auto steps = parseKeyScript("at " + text, error);
      ASSERT_TRUE(steps) << text << ": " << error.message;
      ASSERT_EQ(scriptTimeToCounts((*steps)[0].amount, tick), at) << text << " tick " << tick;
    }
  }
  EXPECT_EQ(formatScriptTime(5 * 1310, 1310), "5");
  EXPECT_EQ(formatScriptTime(kPitHz, 0), "1000");
  EXPECT_EQ(formatScriptTime(millisecondsToCounts(250), 0), "250.000419");  // the count nearest 250 ms
}

// --- a window that is not there ------------------------------------------------

const KeyDef* const kKeys[] = {findKey("Left"), findKey("Right"), findKey("Space"), findKey("a"),
                               findKey("LShift"), findKey("Enter"), findKey("KP8"), findKey("p")};

// Real time as a window has it, made up: input arrives at random moments,
// sometimes typed characters after their key, sometimes auto-repeat; the
// host notices input late and sometimes falls far behind; in the end the
// window is closed.
class MadeUpWindow : public Host {
 public:
  explicit MadeUpWindow(uint64_t seed, int events) : random_(seed), left_(events) {}
  bool realTime() const override { return true; }
  void sync(Machine& m) override {
    if (random_() % 40 == 0) post(m, m.now() - std::min<Counts>(m.now(), random_() % 5000) + random_() % 30000);
  }
  // Input that arrives while the clock is awaited, before `until` or after it.
  void waitForClock(Machine& m, Counts until) override {
    if (random_() % 40 == 0) post(m, m.now() + 1 + random_() % (until - m.now() + 2000));
  }
  Counts waitForInput(Machine& m, Counts deadline) override {
    // Input already there: the host may look at any moment.
    if (m.inputPending()) return m.now() + random_() % 3000;
    Counts at = m.now() + 1 + random_() % 200000;
    if (deadline != kNever && at >= deadline && random_() % 4) return deadline;
    post(m, at);
    return at + random_() % 3000;  // noticed a little late
  }

 private:
  void post(Machine& m, Counts at) {
    at = std::max(at, m.now() + 1);  // as the window stamps its input
    if (left_ <= 0) {
      if (left_-- == 0) {
        InputEvent quit;
        quit.type = InputEvent::Type::Quit;
        quit.at = at;
        m.postInput(quit);
      }
      return;
    }
    --left_;
    InputEvent e;
    e.at = at;
    e.key = kKeys[random_() % std::size(kKeys)];
    e.numLock = random_() % 10 == 0 ? int8_t(random_() % 2) : int8_t(m.modifiers().numLock);
    const bool repeat = down_.count(e.key) && random_() % 2;
    e.down = repeat || !down_.count(e.key);
    if (e.down) down_.insert(e.key); else down_.erase(e.key);
    e.biosFromText = e.down && e.key->kind == KeyKind::Character && random_() % 2;
    m.postInput(e);
    if (e.biosFromText) {
      InputEvent c;
      c.type = InputEvent::Type::Character;
      c.character = uint8_t(0x80 + random_() % 100);  // as a keyboard layout may type
      c.scan = e.key->scan;
      c.at = at + random_() % 2000;
      m.postInput(c);
    }
  }
  std::mt19937_64 random_;
  int left_;
  std::set<const KeyDef*> down_;
};

const ProgramInfo kGame{"game", "1", "", {"default"}, 1310, false, {}};
const ProgramInfo kReader{"reader", "1", "", {"vga"}, 0, true, {}};

// Programs that note everything they see with the moment they see it.
int gameEntry(Machine& m, std::string& log) {
  auto note = [&](const std::string& what) { log += std::to_string(m.now()) + " " + what + "\n"; };
  m.setScanHandler([&](uint8_t s) { note("scan " + std::to_string(s) + " tick " + std::to_string(m.tickCount())); },
                   true);
  m.setTimer(1310, [&] { if (m.tickCount() % 97 == 0) note("tick"); });
  note("clock " + std::to_string(m.timeOfDayTicks()) + " seed " + std::to_string(m.seed()));
  for (uint64_t pass = 0;; ++pass) {
    switch (pass % 7) {
      case 0: m.advance(300 + pass % 500); break;
      case 1: m.waitTick(); break;
      case 2:
        m.setTimerQuiet(pass % 3 == 0);
        m.waitInput();
        m.setTimerQuiet(false);
        break;
      case 3: m.delayMs(pass % 13); break;
      default: m.advance(1310 / 4); break;
    }
    while (m.keyAvailable()) {
      BiosKey k = m.readKey();
      note("pass " + std::to_string(pass % 7) + " key " + std::to_string(k.ch) + " " + std::to_string(k.scan) + " numlock " +
           std::to_string(m.modifiers().numLock) + " shift " + std::to_string(m.modifiers().shift));
    }
    if (pass > 400000) return 4;
  }
}

int readerEntry(Machine& m, std::string& log) {
  auto note = [&](const std::string& what) { log += std::to_string(m.now()) + " " + what + "\n"; };
  m.setTimer(0x4000, [] {}, true);
  note("clock " + std::to_string(m.timeOfDayTicks()));
  for (int n = 0;; ++n) {
    BiosKey k = n % 3 ? m.readKey() : m.peekKey();
    note("key " + std::to_string(k.ch) + " " + std::to_string(k.scan) + " ticks " + std::to_string(m.tickCount()));
    // Busy for a while, as a screen being drawn; keys typed meanwhile wait.
    for (int i = 0; i < n % 4; ++i) {
      m.delayMs(7);
      if (m.keyAvailable()) note("typed ahead");
    }
    if (n > 100000) return 4;
  }
}

struct Program {
  const char* name;
  const ProgramInfo* info;
  int (*entry)(Machine&, std::string&);
};
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const Program kPrograms[] = {{"game", &kGame, gameEntry}, {"reader", &kReader, readerEntry}};

class RecordAndReplay : public ::testing::TestWithParam<Program> {};

TEST_P(RecordAndReplay, TheReplayedProgramSeesTheSameAtTheSameMoments) {
  const Program& program = GetParam();
  const fs::path file = fs::temp_directory_path() / ("record_test_" + std::to_string(getpid()) + ".keys");
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    std::mt19937_64 random(seed * 1000);
    std::string live, replayed;
    int liveCode, replayCode;
    {
      MadeUpWindow window(seed, 10 + int(random() % 150));
      MachineOptions options;
      options.scripted = false;
      options.seed = uint32_t(random() % 1000);
      options.clock = uint32_t(random() % 1500000);
      ScriptRecorder recorder;
      std::string error;
      ASSERT_TRUE(recorder.open(file.string(), program.name, program.info->scriptTick, options.seed, *options.clock,
                                error))
          << error;
      recorder.numLock(false);
      Machine m(*program.info, options, window);
      m.setRecorder(&recorder);
      try {
        liveCode = program.entry(m, live);
      } catch (const ProgramExit& e) {
        liveCode = e.code;
      }
      m.finish(liveCode);
    }
    ASSERT_EQ(liveCode, 0) << "the window was closed";
    {
      Host headless;
      MachineOptions options;
      std::string error;
      ASSERT_TRUE(loadKeyScript(platform::readWholeFile(file), *program.info, options.script, error)) << error;
      applyScriptSettings(options, false);
      Machine m(*program.info, options, headless);
      try {
        replayCode = program.entry(m, replayed);
      } catch (const ProgramExit& e) {
        replayCode = e.code;
      }
    }
    EXPECT_EQ(replayCode, liveCode) << "seed " << seed;
    ASSERT_EQ(replayed, live) << "seed " << seed << "\n" << platform::readWholeFile(file);
  }
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(, RecordAndReplay, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a recording that cannot be written ----------------------------------------------

TEST(Recording, ThatCannotBeWrittenIsSaidInOneLineAtOnce) {
  struct Case {
    std::string path;
    const char* reason;
  };
  for (const Case& c : {Case{"/nonexistent-folder/session.keys", "No such file or directory"},
                        Case{"/dev/full", "No space left on device"}}) {
    ScriptRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open(c.path, "game", 1310, 0, 0, error)) << c.path;
    EXPECT_FALSE(recorder.active());
    EXPECT_EQ(error, "cannot write the recording " + c.path + ": " + c.reason);
  }
}

// Every line is in the file as soon as its event came, before the session ends.
TEST(Recording, IsInTheFileAsItGoes) {
  const fs::path file = fs::temp_directory_path() / ("record_flush_" + std::to_string(getpid()) + ".keys");
  ScriptRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(file.string(), "game", 1310, 5, 77, error)) << error;
  InputEvent e;
  e.key = findKey("Left");
  e.down = true;
  recorder.event(1310 * 3 + 655, e);
  EXPECT_EQ(platform::readWholeFile(file), "# game session; times in ticks of the program's timer from its start\n"
                            "seed 5\nclock 77\nat 3.5 down Left\n");
  fs::remove(file);
}

// --- a demo in a window --------------------------------------------------------------

class DemoWindow : public Host {
 public:
  bool realTime() const override { return true; }
  Counts waitForInput(Machine& m, Counts deadline) override {
    if (deadline == kNever) m.exit(9);
    return deadline;
  }
};

TEST(Demo, AKeyOfTheUsersEndsItAndTheSessionGoesOn) {
  DemoWindow window;
  MachineOptions options;
  std::string error;
  ASSERT_TRUE(loadKeyScript("down Left wait 10 Space wait 10 Enter wait 100", kGame, options.script, error));
  Machine m(kGame, options, window);
  std::vector<int> scans;
  m.setScanHandler([&](uint8_t s) { scans.push_back(s); }, false);
  m.setTimer(1310, [] {});
  EXPECT_TRUE(m.playingDemo());
  for (int i = 0; i < 5; ++i) m.waitTick();
  InputEvent user;
  user.key = findKey("a");
  user.down = true;
  user.at = m.now();
  m.postInput(user);
  for (int i = 0; i < 300; ++i) m.waitTick();  // beyond the script's end: no exit 3
  EXPECT_FALSE(m.playingDemo());
  // Left went down by the script, up when the user came; the user's key; no Space.
  EXPECT_EQ(scans, (std::vector<int>{0x4B, 0x4B | 0x80, 0x1E}));
}

// A demo starts from its recording's Num Lock whatever the keyboard's is, and
// keeps it until the user takes over: a key let go during the demo (one still
// held as the program started) does not bring the keyboard's; the user's key does.
TEST(Demo, KeepsTheRecordingsNumLockUntilTheUserTakesOver) {
  for (bool recorded : {true, false}) {
    SCOPED_TRACE(recorded ? "numlock on" : "numlock off");
    DemoWindow window;
    MachineOptions options;
    std::string error;
    ASSERT_TRUE(loadKeyScript(std::string("numlock ") + (recorded ? "on" : "off") + " wait 10 KP8 wait 100", kGame,
                              options.script, error));
    Machine m(kGame, options, window);
    m.setTimer(1310, [] {});
    m.setKeyboardNumLock(!recorded);
    EXPECT_EQ(m.modifiers().numLock, recorded) << "as the demo starts";
    InputEvent letGo;
    letGo.key = findKey("Enter");
    letGo.numLock = !recorded;
    letGo.at = m.now();
    m.postInput(letGo);
    for (int i = 0; i < 5; ++i) m.waitTick();
    EXPECT_TRUE(m.playingDemo());
    EXPECT_EQ(m.modifiers().numLock, recorded) << "after a key let go during the demo";
    InputEvent user;
    user.key = findKey("a");
    user.down = true;
    user.numLock = !recorded;
    user.at = m.now();
    m.postInput(user);
    m.waitTick();
    EXPECT_FALSE(m.playingDemo());
    EXPECT_EQ(m.modifiers().numLock, !recorded) << "the user's key brings the keyboard's";
  }
}

TEST(Demo, ThatRunsOutEndsTheSessionWithThree) {
  DemoWindow window;
  MachineOptions options;
  std::string error;
  ASSERT_TRUE(loadKeyScript("Space wait 10", kGame, options.script, error));
  Machine m(kGame, options, window);
  m.setTimer(1310, [] {});
  try {
    for (int i = 0; i < 100; ++i) m.waitTick();
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
}

}  // namespace
}  // namespace platform
