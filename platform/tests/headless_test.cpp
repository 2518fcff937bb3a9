// The headless session: key scripts driving the BIOS buffer and a program's own
// keyboard handler, the end of a used-up script, and the probe programs run as
// separate processes through the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/session.h"
#include "platform/test_support/png_reader.h"
#include "platform/test_support/file_text.h"
#include "platform/test_support/temp_folder.h"

namespace platform {
namespace {

const ProgramInfo kKeysInfo{"keys", "1", "", {"vga"}, 0, true, {}};
const ProgramInfo kGameInfo{"game", "1", "", {"default"}, 1310, false, {{"F12", "ScrollLock"}}};

MachineOptions scripted(const ProgramInfo& info, const std::string& script) {
  MachineOptions o;
  std::string error;
  EXPECT_TRUE(loadKeyScript(script, info, o.script, error)) << error;
  return o;
}

TEST(Headless, UsedUpScriptEndsAtTheNextKeyWait) {
  Host host;
  Machine m(kKeysInfo, scripted(kKeysInfo, "a wait 500 F1"), host);
  EXPECT_EQ(m.readKey(), (BiosKey{'a', 0x1E}));
  EXPECT_EQ(m.readKey(), (BiosKey{0, 0x3B}));
  EXPECT_EQ(m.now(), millisecondsToCounts(500));
  m.delayMs(1000);  // time may still pass
  try {
    m.readKey();
    FAIL() << "no exit";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST(Headless, ShiftAndControlComeFromTheScript) {
  Host host;
  Machine m(kKeysInfo, scripted(kKeysInfo, "\"Ab:\" Ctrl-C down LShift F1 up LShift"), host);
  EXPECT_EQ(m.readKey().ch, 'A');
  EXPECT_EQ(m.readKey().ch, 'b');
  EXPECT_EQ(m.readKey().ch, ':');
  EXPECT_EQ(m.readKey(), (BiosKey{3, 0x2E}));
  EXPECT_EQ(m.readKey(), (BiosKey{0, 0x54}));  // Shift-F1
}

TEST(Headless, ScriptTypesNoFasterThanTheBufferIsRead) {
  Host host;
  std::string text(40, 'x');
  Machine m(kKeysInfo, scripted(kKeysInfo, "\"" + text + "\""), host);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(m.readKey().ch, 'x') << i;
}

TEST(Headless, GameHandlerSeesMakeAndBreakTwoTicksApart) {
  Host host;
  Machine m(kGameInfo, scripted(kGameInfo, "wait 5 Space F12"), host);
  std::vector<std::pair<uint8_t, uint64_t>> seen;
  m.setScanHandler([&](uint8_t s) { seen.push_back({s, m.tickCount()}); }, false);
  m.setTimer(1310, nullptr);
  try {
    for (;;) m.advance(400);
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);  // at once when the script's time has passed
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (std::pair<uint8_t, uint64_t>{0x39, 5}));
  EXPECT_EQ(seen[1], (std::pair<uint8_t, uint64_t>{0xB9, 7}));
  EXPECT_EQ(seen[2], (std::pair<uint8_t, uint64_t>{0x46, 7}));  // F12 stands for Scroll Lock here
  EXPECT_EQ(seen[3], (std::pair<uint8_t, uint64_t>{0xC6, 9}));
  EXPECT_EQ(m.tickCount(), 9u);
  EXPECT_FALSE(m.keyAvailable());  // without chaining, no key reaches the BIOS
}

TEST(Headless, ChainedHandlerAlsoFillsTheBiosBuffer) {
  Host host;
  Machine m(kGameInfo, scripted(kGameInfo, "Enter wait 10"), host);
  int scans = 0;
  m.setScanHandler([&](uint8_t) { ++scans; }, true);
  m.setTimer(1310, nullptr);
  EXPECT_EQ(m.readKey(), (BiosKey{13, 0x1C}));
  EXPECT_EQ(scans, 1);
  m.advance(1310 * 3);
  EXPECT_EQ(scans, 2);
}

TEST(Headless, PauseKeySendsThePcSequence) {
  Host host;
  Machine m(kGameInfo, scripted(kGameInfo, "Pause"), host);
  std::vector<uint8_t> seen;
  m.setScanHandler([&](uint8_t s) { seen.push_back(s); }, false);
  EXPECT_THROW(m.advance(10 * 1310), ProgramExit);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}));
}

TEST(Headless, ShotShowsWhatTheKeysBeforeItLedTo) {
  std::string path = ::testing::TempDir() + "shot_moment.png";
  Host host;
  Machine m(kKeysInfo, scripted(kKeysInfo, "a shot " + path + " b"), host);
  m.display().setMode(320, 200);
  m.display().framebuffer().fill(1);
  m.readKey();
  m.display().framebuffer().fill(4);  // the answer to 'a'
  m.readKey();
  m.display().framebuffer().fill(2);  // the answer to 'b', after the shot
  int w, h;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(readPng(path, w, h, pixels));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(pixels[0], kPalette[4]);
  std::filesystem::remove(path);
}

// A host that keeps the notices it is asked to show.
class NoticeHost : public Host {
 public:
  void showNotice(const std::string& notice) override { notices.push_back(notice); }
  std::vector<std::string> notices;
};

// PrintScreen saves into the pictures folder the session was given, making
// it when missing, numbered after the pictures already there, and names each
// file in a notice; a folder that cannot be made is said the same way.
TEST(Headless, PrintScreenSavesIntoThePicturesFolderAndNamesTheFile) {
  TempFolder home;
  const std::filesystem::path folder = home / "Pictures" / "keys";
  MachineOptions options = scripted(kKeysInfo, "PrintScreen a PrintScreen b");
  options.screenshotFolder = folder;
  NoticeHost host;
  Machine m(kKeysInfo, std::move(options), host);
  m.display().setMode(320, 200);
  m.readKey();
  m.readKey();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "keys-001.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "keys-002.png"));
  EXPECT_FALSE(std::filesystem::exists("keys-001.png")) << "nothing in the current folder";
  EXPECT_EQ(host.notices, (std::vector<std::string>{"saved " + (folder / "keys-001.png").string(),
                                                    "saved " + (folder / "keys-002.png").string()}));

  std::ofstream(home / "file") << "not a folder";
  MachineOptions blocked = scripted(kKeysInfo, "PrintScreen a");
  blocked.screenshotFolder = home / "file" / "keys";
  NoticeHost told;
  Machine b(kKeysInfo, std::move(blocked), told);
  b.display().setMode(320, 200);
  b.readKey();
  EXPECT_EQ(told.notices, (std::vector<std::string>{"cannot save a picture in " + (home / "file" / "keys").string()}));
}

// --- the probe programs as processes -----------------------------------------

struct Result {
  int code;
  std::string trace, err;
};

// Tests run in parallel: each uses files named after itself.
Result runProbe(const char* binary, const std::string& args, const std::string& keys) {
  std::string base = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ofstream(base + ".keys") << keys;
  std::filesystem::remove(base + ".trace");
  std::string cmd = std::string(binary) + " --headless --keys " + base + ".keys --trace " + base + ".trace " + args +
                    " 2>" + base + ".err";
  int status = std::system(cmd.c_str());
  return Result{WEXITSTATUS(status), platform::readWholeFile(base + ".trace"), platform::readWholeFile(base + ".err")};
}

TEST(HeadlessProcess, TracesKeysTextsAndTonesThenEndsWithThree) {
  Result r = runProbe(PROBE_KEYS_PATH, "", "F1 b \"y\\\"\"");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.trace,
            "text 0 0 7 \"ready\"\n"
            "key F1\ntext 0 16 7 \"key F1\"\n"
            "key b\ntext 0 16 7 \"key b\"\ntone 1500 250\n"
            "key y\ntext 0 16 7 \"key y\"\n"
            "key \"\ntext 0 16 7 \"key \\\"\"\n"
            "exit 3\n");
}

TEST(HeadlessProcess, ProgramExitCodeAndFinalScreenshot) {
  std::string shot = ::testing::TempDir() + "probe_final.png";
  std::filesystem::remove(shot);
  Result r = runProbe(PROBE_KEYS_PATH, "--screenshot " + shot, "x");
  EXPECT_EQ(r.code, 5);
  EXPECT_NE(r.trace.find("exit 5\n"), std::string::npos);
  int w, h;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(readPng(shot, w, h, pixels));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
}

TEST(HeadlessProcess, BadTokenIsRefusedBeforeTheProgramStarts) {
  Result r = runProbe(PROBE_KEYS_PATH, "", "Enter\nEnter Hyper");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Hyper"), std::string::npos) << r.err;
  EXPECT_EQ(r.trace, "");  // the program never ran
}

TEST(HeadlessProcess, UnknownOptionIsAUsageError) {
  Result r = runProbe(PROBE_KEYS_PATH, "--colour", "");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "probe_keys: unknown option '--colour'; try --help\n");
}

TEST(HeadlessProcess, GameScriptEndsAtOnceAfterItsTime) {
  Result r = runProbe(PROBE_GAME_PATH, "", "wait 100 Space wait 1000");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.trace,
            "text 0 0 15 \"scan 39 tick 100\"\n"
            "key Space\n"
            "text 0 0 15 \"scan B9 tick 102\"\n"
            "exit 3\n");
}

TEST(HeadlessProcess, HelpAndVersionExitZero) {
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(PROBE_GAME_PATH) + " --version >/dev/null").c_str())), 0);
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(PROBE_GAME_PATH) + " --help >/dev/null").c_str())), 0);
}

// A host that keeps real time as a window does: each wait it is asked for
// ends at its deadline, and the moments it is synced at are recorded.
class RealTimeHost : public Host {
 public:
  bool realTime() const override { return true; }
  void sync(Machine& m) override { synced.push_back(m.now()); }
  Counts waitForInput(Machine& m, Counts deadline) override {
    waits.push_back(deadline);
    if (deadline == kNever) m.exit(9);  // nothing would ever come
    return deadline;
  }
  void showStatus(const std::string& status) override { statuses.push_back(status); }
  std::vector<Counts> waits, synced;
  std::vector<std::string> statuses;
};

TEST(RealTime, QuietTicksOfAKeyWaitRunWhenTheKeyComesInOrder) {
  RealTimeHost host;
  Machine m(kGameInfo, scripted(kGameInfo, "wait 1000 Enter wait 10"), host);
  std::vector<std::string> events;
  m.setScanHandler([&](uint8_t s) { events.push_back("scan " + std::to_string(s) + " at tick " + std::to_string(m.tickCount())); }, true);
  m.setTimer(1310, [&] { if (m.tickCount() % 500 == 0) events.push_back("tick " + std::to_string(m.tickCount())); }, true);
  EXPECT_EQ(m.readKey(), (BiosKey{13, 0x1C}));
  EXPECT_EQ(host.waits, (std::vector<Counts>{1000 * 1310}));  // one wait, for the key, not one a tick
  EXPECT_EQ(events, (std::vector<std::string>{"tick 500", "tick 1000", "scan 28 at tick 1000"}));
  EXPECT_EQ(m.tickCount(), 1000u);
  // The host was not synced for each tick run late, only when they had run.
  EXPECT_LE(host.synced.size(), 2u);
}

TEST(RealTime, TicksThatAreNotQuietAreWaitedForOneByOne) {
  RealTimeHost host;
  Machine m(kGameInfo, scripted(kGameInfo, "wait 100 Enter wait 10"), host);
  m.setScanHandler([](uint8_t) {}, true);
  m.setTimer(1310, [] {});
  EXPECT_EQ(m.readKey().ch, 13);
  EXPECT_EQ(host.waits.size(), 100u);
  EXPECT_GE(host.synced.size(), 100u);
}

TEST(RealTime, WaitInputWaitsForTheNextInputWithQuietTicksAndForATickOtherwise) {
  for (bool quiet : {true, false}) {
    RealTimeHost host;
    Machine m(kGameInfo, scripted(kGameInfo, "wait 300 F12 wait 10"), host);
    uint8_t seen = 0;
    m.setScanHandler([&](uint8_t s) { seen = s; }, false);
    m.setTimer(1310, [] {}, quiet);
    int calls = 0;
    while (seen != 0x46) {
      m.waitInput();
      ++calls;
    }
    EXPECT_EQ(m.tickCount(), 300u) << quiet;
    EXPECT_EQ(calls, quiet ? 1 : 300) << quiet;
  }
}

// A quiet wait limited to some ticks ends at the last of them (or at input
// before it): one wait in the host for each 16 ticks, all ticks run in order.
TEST(RealTime, AQuietWaitForSomeTicksEndsAtTheLastOfThem) {
  RealTimeHost host;
  Machine m(kGameInfo, scripted(kGameInfo, "wait 40 F12 wait 10"), host);
  uint8_t seen = 0;
  m.setScanHandler([&](uint8_t s) { seen = s; }, false);
  std::vector<uint64_t> ticks;
  m.setTimer(1310, [&] { ticks.push_back(m.tickCount()); }, true);
  std::vector<uint64_t> woke;
  while (seen != 0x46) {
    m.waitInput(16);
    woke.push_back(m.tickCount());
  }
  EXPECT_EQ(woke, (std::vector<uint64_t>{16, 32, 40}));
  EXPECT_EQ(host.waits, (std::vector<Counts>{16 * 1310, 32 * 1310, 40 * 1310}));
  ASSERT_EQ(ticks.size(), 40u);
  for (uint64_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], i + 1);
}

TEST(RealTime, AUsedUpScriptStillEndsTheSessionDuringAQuietWait) {
  RealTimeHost host;
  Machine m(kGameInfo, scripted(kGameInfo, "wait 50"), host);
  m.setTimer(1310, [] {}, true);
  try {
    for (;;) m.waitInput();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
  EXPECT_EQ(m.tickCount(), 50u);
}

// A host whose wall clock is behind the program: a key arrives while it waits
// for the clock to reach a given tick, stamped before that tick (as a window
// stamps a key by the wall clock, but never at or before the program's moment).
class KeyBeforeTickHost : public Host {
 public:
  explicit KeyBeforeTickHost(Counts keyTick) : keyTick_(keyTick) {}
  bool realTime() const override { return true; }
  void waitForClock(Machine& m, Counts until) override {
    clockWaits.push_back({m.now(), until});
    if (posted_ || until != keyTick_) return;
    posted_ = true;
    InputEvent e;
    e.key = findKey("F5");
    e.down = true;
    e.at = std::max(m.now() + 1, until - 500);
    m.postInput(e);
  }
  std::vector<std::pair<Counts, Counts>> clockWaits;

 private:
  Counts keyTick_;
  bool posted_ = false;
};

// The tick the clock was awaited for reads the key that came during the wait,
// not the tick after it: a game that reads its keys in the timer tick answers
// within one tick.
TEST(RealTime, AKeyArrivingWhileTheClockIsAwaitedIsReadByTheTickItWasAwaitedFor) {
  KeyBeforeTickHost host(10 * 1310);
  MachineOptions options;
  options.scripted = false;
  Machine m(kGameInfo, options, host);
  bool down = false;
  uint64_t seenAtTick = 0;
  Counts seenAt = 0;
  m.setScanHandler([&](uint8_t s) { down = s == 0x3F; seenAt = m.now(); }, false);
  m.setTimer(1310, [&] { if (down && !seenAtTick) seenAtTick = m.tickCount(); });
  m.advance(20 * 1310);
  EXPECT_EQ(seenAtTick, 10u);
  EXPECT_EQ(seenAt, 10 * 1310 - 500);
  // The program was still at the tick before while the clock was awaited.
  EXPECT_NE(std::find(host.clockWaits.begin(), host.clockWaits.end(), std::make_pair(Counts(9 * 1310), Counts(10 * 1310))),
            host.clockWaits.end());
  // After the key, the wait for the same tick is asked again, from the key's moment.
  EXPECT_NE(std::find(host.clockWaits.begin(), host.clockWaits.end(),
                      std::make_pair(Counts(10 * 1310 - 500), Counts(10 * 1310))),
            host.clockWaits.end());
  EXPECT_EQ(m.now(), 20 * 1310);
}

TEST(RealTime, TheStatusGoesToTheHostOnlyWhenItChanges) {
  RealTimeHost host;
  Machine m(kGameInfo, MachineOptions{}, host);
  m.setStatus("paused");
  m.setStatus("paused");
  EXPECT_EQ(m.status(), "paused");
  m.setStatus("");
  EXPECT_EQ(host.statuses, (std::vector<std::string>{"paused", ""}));
}

}  // namespace
}  // namespace platform
