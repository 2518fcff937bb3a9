// The menu's timer tick and function keys, the adapter test and the start of a match.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "starduel/flow.h"
#include "starduel/controls.h"
#include "starduel/match.h"
#include "starduel/menu.h"
#include "starduel/program.h"

#include <tuple>
#include "platform/session.h"

namespace starduel {
namespace {

constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF5 = 0x3F, kF7 = 0x41, kF8 = 0x42;

class MenuTest : public GameTest {
 protected:
  void SetUp() override { g.keyState.fill(0x80); }
  void press(uint8_t scan) { g.keyState[scan] = scan; }
  void release(uint8_t scan) { g.keyState[scan] = uint8_t(scan | 0x80); }
  // The highlight of box k: the solid glyphs between the box's digit and its right edge.
  bool highlighted(int box) { return g.video.pixel(20 + 90 * (box - 1), 380); }
};

TEST_F(MenuTest, HeldFunctionKeyTogglesOnceWithItsHighlight) {
  DrawMenuBar(g);
  ASSERT_FALSE(highlighted(5));
  press(kF5);
  for (int tick = 0; tick < 20; ++tick) MenuTimerTick(g);
  EXPECT_EQ(g.planetOptions, 1);
  EXPECT_TRUE(highlighted(5));
  release(kF5);
  MenuTimerTick(g);
  press(kF5);
  MenuTimerTick(g);
  EXPECT_EQ(g.planetOptions, 0);
  EXPECT_FALSE(highlighted(5));
}

TEST_F(MenuTest, EachSwitchHasItsBitAndBox) {
  DrawMenuBar(g);
  for (int k = 0; k < 6; ++k) press(uint8_t(kF3 + k));
  MenuTimerTick(g);
  EXPECT_EQ(g.robotFlags, 3);
  EXPECT_EQ(g.planetOptions, 3);
  EXPECT_EQ(g.paused, 1);
  EXPECT_EQ(g.soundOn, 0);
  EXPECT_EQ(g.functionKeyLatch, 0x3F);
  for (int box = 3; box <= 7; ++box) EXPECT_TRUE(highlighted(box)) << box;
  EXPECT_FALSE(highlighted(1));
  EXPECT_FALSE(highlighted(2));
}

TEST_F(MenuTest, MenuBarShowsTheOptionsThatAreOn) {
  g.robotFlags = 2;
  g.planetOptions = 2;
  DrawMenuBar(g);
  for (int box = 1; box <= 7; ++box) EXPECT_EQ(highlighted(box), box == 4 || box == 6) << box;
}

TEST_F(MenuTest, F2StartsAMatchAndF1EndsTheProgram) {
  press(kF2);
  try {
    MenuTimerTick(g);
    FAIL() << "F2 must leave the menu";
  } catch (const Abandon& a) {
    EXPECT_EQ(a.next, Stage::Match);
  }
  release(kF2);
  press(kF1);
  try {
    MenuTimerTick(g);
    FAIL() << "F1 must leave the menu";
  } catch (const Abandon& a) {
    EXPECT_EQ(a.next, Stage::Exit);
  }
}

TEST_F(MenuTest, PlanetTurnsEvery16TicksInTheCorner) {
  g.tickCount = 14;
  MenuTimerTick(g);
  EXPECT_EQ(g.planetFrame, 0);
  MenuTimerTick(g);  // tick 16
  EXPECT_EQ(g.planetFrame, 1);
  bool any = false;
  for (int y = 8; y < 40; ++y)
    for (int x = 576; x < 608; ++x) any |= g.video.pixel(x, y);
  EXPECT_TRUE(any);
}

TEST_F(MenuTest, PauseInAMatchKeepsReadingTheFunctionKeys) {
  StartMatch(g);
  press(kF7);
  press(kF8);
  int ticks = 0;
  machine.setTimer(kTickDivisor, [&] {
    if (++ticks == 5) press(kF1);
  });
  try {
    MainLoopPass(g);  // pauses, then waits for F7 again or F1
    FAIL() << "F1 must leave the paused match";
  } catch (const Abandon& a) {
    EXPECT_EQ(a.next, Stage::Menu);
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(g.paused, 1);
  EXPECT_EQ(g.soundOn, 0);  // F7 and F8 each toggled once
  EXPECT_EQ(g.functionKeyLatch, 0x30);
}

TEST_F(MenuTest, F1InAMatchReturnsToTheMenuEvenWhilePaused) {
  StartMatch(g);
  g.paused = 1;
  press(kF1);
  try {
    MainLoopPass(g);
    FAIL() << "F1 must leave the match";
  } catch (const Abandon& a) {
    EXPECT_EQ(a.next, Stage::Menu);
  }
}

TEST_F(MenuTest, MatchStartsWithTheStartValues) {
  g.objects[3].state = 1;
  g.paused = 1;
  StartMatch(g);
  EXPECT_EQ(g.paused, 0);
  const DuelObject& l = g.objects[kLeftShip];
  const DuelObject& r = g.objects[kRightShip];
  EXPECT_EQ(l.x, 160);
  EXPECT_EQ(l.y, 96);
  EXPECT_EQ(l.heading, 0);
  EXPECT_EQ(r.x, 480);
  EXPECT_EQ(r.y, 288);
  EXPECT_EQ(r.heading, 128);
  for (const DuelObject* s : {&l, &r}) {
    EXPECT_EQ(s->state, 1);
    EXPECT_EQ(s->shields, 31);
    EXPECT_EQ(s->energy, 127);
    EXPECT_EQ(s->phaserTimer, -1);
    EXPECT_EQ(s->drawn, 1);
  }
  EXPECT_EQ(g.objects[3].state, 0);
  EXPECT_EQ(g.statusLetters, 0x0F);
  EXPECT_EQ(g.timerHandler, TimerHandler::Match);
  for (uint8_t k : g.keyState) EXPECT_EQ(k, 0x80);
}

TEST_F(MenuTest, HoldingBothRotateKeysTurnsClockwise) {
  StartMatch(g);
  press(0x1E);  // A
  press(0x20);  // D
  ShipControls(g, kLeftShip);
  EXPECT_EQ(g.objects[kLeftShip].rotation, 2);
  release(0x20);
  ShipControls(g, kLeftShip);
  EXPECT_EQ(g.objects[kLeftShip].rotation, -2);
  release(0x1E);
  ShipControls(g, kLeftShip);
  EXPECT_EQ(g.objects[kLeftShip].rotation, 0);
}

TEST_F(MenuTest, RightShipAnswersTheKeypadKeys) {
  StartMatch(g);
  press(0x4C);  // keypad 5: impulse
  press(0x48);  // keypad 8: cloak
  ShipControls(g, kRightShip);
  EXPECT_EQ(g.objects[kRightShip].drive, 3);
  EXPECT_EQ(g.objects[kLeftShip].drive, 0);
  g.objects[kRightShip].energy = -1;  // no energy: the engines stop
  ShipControls(g, kRightShip);
  EXPECT_EQ(g.objects[kRightShip].drive, 0);
}

TEST(Adapter, ThirtyTwoKilobytesPassAndSixteenMirroredFail) {
  VideoMemory full(VideoMemory::kFullSize), small(VideoMemory::kSmallSize);
  EXPECT_TRUE(AdapterTest(full));
  EXPECT_FALSE(AdapterTest(small));
}

// A host that keeps real time as a window does. While a match is paused it
// counts the moments of virtual time at which the program calls on it: in a
// window, each is a sleep until that moment and a wake-up.
class PauseWatchingHost : public platform::Host {
 public:
  bool realTime() const override { return true; }
  void sync(platform::Machine& m) override { count(m); }
  platform::Counts waitForInput(platform::Machine& m, platform::Counts deadline) override {
    count(m);
    if (deadline == platform::kNever) m.exit(9);  // nothing would ever come
    return deadline;
  }
  void count(const platform::Machine& m) {
    if (game && game->timerHandler == TimerHandler::Match && (game->paused & 1) && m.now() != last) ++pausedCalls;
    last = m.now();
  }
  const Game* game = nullptr;
  int pausedCalls = 0;
  platform::Counts last = 0;
};

TEST(PausedMatch, WaitsForAKeyAndWithThePlanetOnForTheTicksThatTurnIt) {
  for (bool planet : {false, true}) {
    PauseWatchingHost host;
    platform::MachineOptions options;
    std::string error;
    // Ten seconds of pause (728 ticks), then the match goes on; F1 twice ends the program.
    const std::string script = std::string(planet ? "F5 wait 5 " : "") + "F2 wait 10 F7 wait 728 F7 wait 10 F1 wait 20 F1 wait 20";
    ASSERT_TRUE(platform::loadKeyScript(script, StarduelInfo(), options.script, error)) << error;
    platform::Machine machine(StarduelInfo(), options, host);
    Game game(machine);
    host.game = &game;
    EXPECT_EQ(RunDuel(game), 0);
    if (planet) {
      // The planet turns every 16 ticks: only the ticks that turn it are
      // waited for, not each tick or each pass.
      EXPECT_GE(host.pausedCalls, 728 / 16);
      EXPECT_LE(host.pausedCalls, 728 / 16 + 8);
      EXPECT_GE(game.planetFrame, 728 / 16) << "the planet turned on through the pause";
    } else {
      EXPECT_LE(host.pausedCalls, 8);  // nothing of the ticks is seen: only the keys wake it
    }
  }
}

// A host that keeps the statuses the program shows beside its picture.
class StatusHost : public platform::Host {
 public:
  void showStatus(const std::string& status) override { statuses.push_back(status); }
  std::vector<std::string> statuses;
};

// The window's title names a pause, in a match and in the menu, and forgets
// it when the pause ends, F1 leaves the paused match or a match starts.
TEST(PauseStatus, NamedWhilePausedAndForgottenAfter) {
  StatusHost host;
  platform::MachineOptions options;
  std::string error;
  const std::string script =
      "F2 wait 10 F7 wait 20 F7 wait 10 F7 wait 10 F1 wait 300 F7 wait 20 F2 wait 10 F1 wait 20 F1 wait 20";
  ASSERT_TRUE(platform::loadKeyScript(script, StarduelInfo(), options.script, error)) << error;
  platform::Machine machine(StarduelInfo(), options, host);
  Game game(machine);
  EXPECT_EQ(RunDuel(game), 0);
  const std::string paused = "paused: F7 continues";
  EXPECT_EQ(host.statuses, (std::vector<std::string>{paused, "", paused, "", paused, ""}));
}

}  // namespace
}  // namespace starduel

namespace starduel {
namespace {

// Two controllers fly the two ships: every ship control and the menu's F1 and
// F2 on each pad, each bound to the key its ship's keyboard player uses.
TEST(Controllers, FlyBothShipsWithEveryControl) {
  const platform::PadBindings& pads = StarduelInfo().padBindings;
  EXPECT_EQ(platform::padBindingProblems(pads), "");
  using C = platform::PadControl;
  for (auto [pad, torpedo, hyperspace] : {std::tuple{1, "e", "x"}, std::tuple{2, "KP9", "KP2"}}) {
    ASSERT_NE(platform::findBinding(pads, pad, C::A), nullptr) << pad;
    EXPECT_EQ(platform::findBinding(pads, pad, C::A)->key, torpedo) << pad;
    EXPECT_EQ(platform::findBinding(pads, pad, C::Y)->key, hyperspace) << pad;
    int bound = 0;
    for (const platform::PadBinding& b : pads) bound += b.pad == pad;
    EXPECT_EQ(bound, 11) << "nine ship controls and Start, Back on pad " << pad;
  }
}

}  // namespace
}  // namespace starduel
