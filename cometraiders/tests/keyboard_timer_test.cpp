// The interrupt handlers: the seven countdown timers and the key bits.
#include <gtest/gtest.h>

#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

TEST(TimerTick, CountsAllSevenTimersDownWithoutLimit) {
  Bench b;
  Raiders& g = *b.g;
  g.timers = {5, 0, -3, 100, -32768, 1, 2};
  RaidersTimerTick(g);
  EXPECT_EQ(g.timers.ship, 4);
  EXPECT_EQ(g.timers.formation, -1);
  EXPECT_EQ(g.timers.missile, -4);
  EXPECT_EQ(g.timers.bomb, 99);
  EXPECT_EQ(g.timers.bombDrop, -32768);  // a mover's timer stays at its least
  EXPECT_EQ(g.timers.saucer, 0);
  EXPECT_EQ(g.timers.note, 1);
}

TEST(TimerTick, NoMoversTimerWrapsButTheShipTimerRunsFree) {
  Bench b;
  Raiders& g = *b.g;
  g.timers = {0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 40000; ++i) RaidersTimerTick(g);  // 44 s without a reload
  for (int16_t timer : {g.timers.formation, g.timers.missile, g.timers.bomb, g.timers.bombDrop, g.timers.saucer,
                        g.timers.note})
    EXPECT_EQ(timer, -32768);
  // The ship timer is the free-running count the next game is seeded from.
  EXPECT_EQ(uint16_t(g.timers.ship), uint16_t(65536 - 40000));
}

TEST(TimerTick, RunsAtTheTimerRate) {
  Bench b;
  Raiders& g = *b.g;
  b.machine.advance(platform::millisecondsToCounts(1000));
  EXPECT_EQ(g.timers.ship, -910);  // 910.83 ticks a second
  EXPECT_EQ(g.timers.note, -910);
}

struct KeyCase {
  const char* name;
  uint8_t scan;
  uint8_t bit;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class WatchedKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WatchedKeyTest, MakeSetsAndFlipsBreakClears) {
  const KeyCase& c = GetParam();
  Bench b;
  Raiders& g = *b.g;
  RaidersKeyboardInterrupt(g, c.scan);
  EXPECT_EQ(g.heldKeys, c.bit);
  EXPECT_EQ(g.toggledKeys, c.bit);
  RaidersKeyboardInterrupt(g, c.scan);  // the keyboard's auto-repeat
  EXPECT_EQ(g.heldKeys, c.bit);
  EXPECT_EQ(g.toggledKeys, 0);
  RaidersKeyboardInterrupt(g, uint8_t(c.scan | 0x80));
  EXPECT_EQ(g.heldKeys, 0);
  EXPECT_EQ(g.toggledKeys, 0);  // a break code does not flip
}

INSTANTIATE_TEST_SUITE_P(Keys, WatchedKeyTest,
                         ::testing::Values(KeyCase{"Down", 0x50, 0x08}, KeyCase{"Left", 0x4B, 0x01},
                                           KeyCase{"Up", 0x48, 0x04}, KeyCase{"Right", 0x4D, 0x02},
                                           KeyCase{"Space", 0x39, 0x10}, KeyCase{"Esc", 0x01, 0x80},
                                           KeyCase{"Q", 0x10, 0x40}, KeyCase{"ScrollLock", 0x46, 0x20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyboardInterrupt, IgnoresOtherKeys) {
  Bench b;
  Raiders& g = *b.g;
  for (uint8_t scan : {0x1C, 0x2E, 0x1D, 0x45, 0x47, 0x49, 0x4C, 0xE1, 0x9C})
    RaidersKeyboardInterrupt(g, scan);
  EXPECT_EQ(g.heldKeys, 0);
  EXPECT_EQ(g.toggledKeys, 0);
}

TEST(KeyboardInterrupt, ScriptedKeysReachTheBitsAndTheBiosBuffer) {
  Bench b("wait 3 q down Left wait 10 up Left wait 5 F12 wait 5");
  Raiders& g = *b.g;
  b.machine.advance(kTimerDivisor * 6);
  EXPECT_EQ(g.toggledKeys, keybit::Q | keybit::Left);  // every make flips its bit
  EXPECT_EQ(g.heldKeys, keybit::Left);
  EXPECT_TRUE(b.machine.keyAvailable());
  EXPECT_EQ(b.machine.readKey().ch, 'q');  // chained: the BIOS still gets the key
  b.machine.advance(kTimerDivisor * 18);
  EXPECT_EQ(g.heldKeys, 0);
  EXPECT_EQ(g.toggledKeys, keybit::Q | keybit::Left | keybit::ScrollLock);  // F12 stands for Scroll Lock
}

}  // namespace
}  // namespace cometraiders

namespace cometraiders {
namespace {

// A controller plays the game: the four directions, fire, RETURN, Esc and pause.
TEST(Controller, PlaysEveryKeyOfTheGame) {
  const platform::PadBindings& pads = kProgramInfo.padBindings;
  EXPECT_EQ(platform::padBindingProblems(pads), "");
  using C = platform::PadControl;
  for (auto [control, key] : {std::pair{C::Up, "Up"}, std::pair{C::Down, "Down"}, std::pair{C::Left, "Left"},
                              std::pair{C::Right, "Right"}, std::pair{C::A, "Space"}, std::pair{C::Start, "Enter"},
                              std::pair{C::Back, "Esc"}, std::pair{C::Y, "F12"}}) {
    const platform::PadBinding* b = platform::findBinding(pads, 1, control);
    ASSERT_NE(b, nullptr) << platform::padControlName(control);
    EXPECT_EQ(b->key, key);
  }
}

}  // namespace
}  // namespace cometraiders
