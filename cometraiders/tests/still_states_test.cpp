// The states whose picture stands still (the title page, the pause, the
// initials entry) cost next to nothing in a window: the program is woken by
// input, not by each of the 910 ticks a second, and an unchanged video memory
// is not rendered again.
#include <gtest/gtest.h>

#include <functional>

#include "cometraiders/game_loop.h"
#include "cometraiders/game_over.h"
#include "cometraiders/title_page.h"
#include "platform/session.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

// A host that keeps real time as a window does, counting how often the
// program wakes it to wait and how often it looks at the picture.
class CountingHost : public platform::Host {
 public:
  bool realTime() const override { return true; }
  platform::Counts waitForInput(platform::Machine& m, platform::Counts deadline) override {
    ++waits;
    m.display().picture();
    if (deadline == platform::kNever) m.exit(9);  // nothing would ever come: the test is wrong
    return deadline;
  }
  void showStatus(const std::string& status) override { statuses.push_back(status); }

  int waits = 0;
  std::vector<std::string> statuses;
};

struct StillCase {
  const char* name;
  const char* script;  // ten seconds of waiting, then what ends the state
  std::function<void(Raiders&)> run;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class StillStateTest : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillStateTest, WaitsForInputWithoutWakingForEveryTick) {
  const StillCase& c = GetParam();
  CountingHost host;
  Bench b(c.script, false, &host);
  const uint64_t start = b.machine.tickCount();
  c.run(*b.g);
  const uint64_t ticks = b.machine.tickCount() - start;
  EXPECT_GE(ticks, 9108u);  // the ten seconds went by, tick by tick
  EXPECT_LE(host.waits, 12) << "woken " << host.waits << " times in " << ticks << " ticks";
}

INSTANTIATE_TEST_SUITE_P(
    States, StillStateTest,
    ::testing::Values(
        StillCase{"TitlePage", "wait 9108 Enter wait 10",
                  [](Raiders& g) { EXPECT_EQ(ShowTitlePage(g), TitleChoice::StartGame); }},
        StillCase{"Pause", "ScrollLock wait 9108 ScrollLock wait 10",
                  [](Raiders& g) {
                    g.machine.advance(kTimerDivisor);
                    PauseGame(g);
                    EXPECT_FALSE(g.toggledKeys & keybit::ScrollLock);
                  }},
        StillCase{"Initials", "wait 9108 \"ABC\" Enter wait 10",
                  [](Raiders& g) {
                    EnterInitials(g);
                    EXPECT_EQ(std::string(g.highScoreInitials, g.highScoreInitials + 3), "ABC");
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StillStates, TheProgramSleepsOnItsTitlePageAndInItsPause) {
  // The whole program: ten seconds on the title page, a game whose first ship
  // comes down from its icon (240 ticks, each waited for), ten seconds of
  // pause, then Esc and Ctrl-C.
  CountingHost host;
  platform::MachineOptions options;
  std::string error;
  ASSERT_TRUE(platform::loadKeyScript("wait 9108 Enter wait 400 ScrollLock wait 9108 ScrollLock wait 100 Esc wait 100 Ctrl-C wait 10",
                                      kProgramInfo, options.script, error))
      << error;
  platform::Machine machine(kProgramInfo, options, host);
  EXPECT_EQ(RunCometRaiders(machine), 0);
  EXPECT_GE(machine.tickCount(), 2u * 9108 + 600);
  EXPECT_LE(host.waits, 300) << "woken " << host.waits << " times";
}

TEST(StillStates, TheTicksOfAWaitRunInOrderWithTheKeys) {
  // The free-running ship timer, the seed of the next game, counts every tick
  // of the title page, and the key comes at its own time among them.
  CountingHost host;
  Bench b("wait 1000 Enter wait 10", false, &host);
  Raiders& g = *b.g;
  g.timers.ship = 0;
  ASSERT_EQ(ShowTitlePage(g), TitleChoice::StartGame);
  EXPECT_EQ(g.timers.ship, -1000);
  EXPECT_EQ(b.machine.tickCount(), 1000u);
}

TEST(StillStates, ThePauseIsShownBesideThePictureNotInIt) {
  CountingHost host;
  Bench b("ScrollLock wait 100 ScrollLock wait 10", false, &host);
  Raiders& g = *b.g;
  g.machine.advance(kTimerDivisor);
  const VideoMemory before = g.video;
  PauseGame(g);
  ASSERT_EQ(host.statuses.size(), 2u);
  EXPECT_EQ(host.statuses[0], "paused: Scroll Lock or F12 continues");
  EXPECT_EQ(host.statuses[1], "");
  EXPECT_EQ(g.machine.status(), "");
  EXPECT_EQ(g.video, before);
}

TEST(Screen, RendersTheVideoMemoryOnlyWhenItHasChanged) {
  VideoMemory video{};
  ScreenRenderer renderer(video);
  platform::Framebuffer frame(kScreenWidth, kScreenHeight);
  EXPECT_TRUE(renderer(frame));  // the first look
  EXPECT_FALSE(renderer(frame));
  EXPECT_FALSE(renderer(frame));
  VideoByte(video, ScreenAddress(7, 3)) = 0xA5;
  EXPECT_TRUE(renderer(frame));
  EXPECT_FALSE(renderer(frame));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame.row(7)[24 + i], (0xA5 & (0x80 >> i)) ? 15 : 0) << i;
  VideoByte(video, ScreenAddress(7, 3)) = 0;
  EXPECT_TRUE(renderer(frame));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame.row(7)[24 + i], 0) << i;
}

TEST(Screen, RendersEveryPixelOfBothBanks) {
  VideoMemory video{};
  for (size_t i = 0; i < video.size(); ++i) video[i] = uint8_t(i * 37 + (i >> 8));
  platform::Framebuffer frame(kScreenWidth, kScreenHeight);
  ScreenRenderer renderer(video);
  ASSERT_TRUE(renderer(frame));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool lit = VideoByte(video, ScreenAddress(y, x / 8)) & (0x80 >> (x % 8));
      ASSERT_EQ(frame.row(y)[x], lit ? 15 : 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace cometraiders
