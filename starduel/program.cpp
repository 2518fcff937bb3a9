/*
 * Describes the program to the platform: its adapters, key aliases, help text, exit code and pad
 * bindings. It then runs it. RunDuel tests the video memory, routes the timer to whichever handler
 * g.timerHandler names and the keyboard to KeyboardInterrupt, sets up the display and seeds the
 * generator. It then alternates menu and matches. Both stages loop until an Abandon names the next
 * stage; Exit restores the machine and ends the run.
 */
#include "starduel/program.h"

#include <memory>

#include "starduel/flow.h"
#include "starduel/keyboard.h"
#include "starduel/match.h"
#include "starduel/menu.h"
#include "starduel/random.h"

namespace starduel {

const platform::ProgramInfo& StarduelInfo() {
  // The lambda builds the description on the first call only; later calls return the same object.
  static const platform::ProgramInfo info = [] {
    platform::ProgramInfo i{
        "starduel",
        PROGRAMS_VERSION,
        "a two-player space duel on the 640 x 400 two-colour screen",
        {"default", "small"},
        kTickCounts,
        false,
        // Keyboards without a numeric keypad: U I O / J K L / M , . for the
        // right player's keypad 7 8 9 / 4 5 6 / 1 2 3.
        {{"u", "KP7"}, {"i", "KP8"}, {"o", "KP9"}, {"j", "KP4"}, {"k", "KP5"}, {"l", "KP6"},
         {"m", "KP1"}, {",", "KP2"}, {".", "KP3"}}};
    i.keysHelp =
        "  menu: F1 the end, F2 a match, F3 F4 the left and right robot, F5 planet,\n"
        "  F6 gravity, F7 pause, F8 sound, or the digits 1 to 8 the boxes show in\n"
        "  their place; in a match F1 back to the menu\n"
        "  left ship:  Q phasers, W cloak, E torpedoes, A S D turn left, engines, turn\n"
        "              right, Z shields to energy, X hyperspace, C energy to shields\n"
        "  right ship: the keypad's 7 8 9 / 4 5 6 / 1 2 3 the same way (the grey keys\n"
        "              too); without a keypad U I O / J K L / M , .\n";
    i.exitCodes = {{0, "the end (F1 or 1 in the menu)"}};
    // The first controller flies the left ship, the second the right one;
    // Start and Back are the menu's F2 (a match) and F1.
    using C = platform::PadControl;
    // Binds one pad's nine flying controls to the ship's keys. On every pad, Start and Back become
    // F2 and F1.
    auto ship = [&](int pad, const char* left, const char* thrust, const char* right, const char* torpedo,
                    const char* phaser, const char* cloak, const char* hyperspace, const char* toEnergy,
                    const char* toShields) {
      for (auto [control, key] : {std::pair{C::Left, left}, {C::Up, thrust}, {C::Right, right}, {C::A, torpedo},
                                  {C::B, phaser}, {C::X, cloak}, {C::Y, hyperspace}, {C::LeftShoulder, toEnergy},
                                  {C::RightShoulder, toShields}, {C::Start, "F2"}, {C::Back, "F1"}})
        i.padBindings.push_back({pad, control, key});
    };
    ship(1, "a", "s", "d", "e", "q", "w", "x", "z", "c");
    // The second pad presses the keypad keys the right ship reads, laid out as in the keys help.
    ship(2, "KP4", "KP5", "KP6", "KP9", "KP7", "KP8", "KP2", "KP1", "KP3");
    return i;
  }();
  return info;
}

bool AdapterTest(VideoMemory& video) {
  // Writes 8 words, one every 4 KB up to 0x7000, then reads them back from the highest down.
  for (uint32_t n = 0; n <= 0x7000; n += 0x1000) video.writeWord(n, uint16_t(n));
  // A signed counter lets the loop end after n = 0; an unsigned one would wrap past zero.
  for (int32_t n = 0x7000; n >= 0; n -= 0x1000)
    if (video.readWord(uint32_t(n)) != uint16_t(n)) return false;
  return true;
}

void ExitProgram(Game& g) {
  // The handler is switched to System before the timer goes, so a tick during teardown does
  // nothing.
  g.timerHandler = TimerHandler::System;
  g.machine.setTimer(0, nullptr);
  g.machine.setScanHandler(nullptr, false);
  g.machine.enterTextMode();
  g.machine.console(std::string(kFarewellText) + "\n");
}

int StarduelMain(platform::Machine& machine) {
  // Only the "small" adapter named in StarduelInfo gets the smaller memory; AdapterTest then
  // judges what was given.
  size_t videoBytes = machine.adapter() == "small" ? VideoMemory::kSmallSize : VideoMemory::kFullSize;
  return RunDuel(machine.keepState(std::make_unique<Game>(machine, videoBytes)));
}

int RunDuel(Game& g) {
  platform::Machine& machine = g.machine;
  // A failed test shows the apology and still ends with the success code.
  if (!AdapterTest(g.video)) {
    machine.enterTextMode();
    machine.console(std::string(kSorryText) + "\n");
    return platform::kExitSuccess;
  }

  // Menu and match swap handlers just by writing g.timerHandler; this one callback dispatches on
  // it every tick.
  machine.setTimer(kTickDivisor, [&g] {
    switch (g.timerHandler) {
      case TimerHandler::Menu: MenuTimerTick(g); break;
      case TimerHandler::Match: GameTimerTick(g); break;
      case TimerHandler::System: break;
    }
  });
  machine.setScanHandler([&g](uint8_t scanByte) { KeyboardInterrupt(g, scanByte); }, false);

  machine.display().setMode(kScreenWidth, kScreenHeight);
  auto renderer = std::make_shared<ScreenRenderer>(g.video);
  // The lambda holds a copy of the shared pointer, keeping the renderer alive as long as the
  // display's source.
  machine.display().setSource([renderer](platform::Framebuffer& frame) { return (*renderer)(frame); });
  SeedRandom(g, machine.timeOfDayTicks());
  g.soundOn = kSoundEnabled;

  Stage next = Stage::Menu;
  for (;;) {
    try {
      // Neither stage returns, so the next stage only ever comes from a caught Abandon; any stage
      // but Exit loops again.
      if (next == Stage::Menu) RunMenu(g);
      else RunMatch(g);
    } catch (const Abandon& a) {
      next = a.next;
    }
    if (next == Stage::Exit) {
      ExitProgram(g);
      return platform::kExitSuccess;
    }
  }
}

}  // namespace starduel
