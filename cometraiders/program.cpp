/*
 * Describes the program to the platform and runs it. RunRaiders installs the interrupt handlers,
 * sets the screen and its renderer, and seeds the free-running ship timer. It then alternates the
 * title page with games until the title page asks to end.
 */
#include "cometraiders/program.h"

#include <memory>

#include "cometraiders/game_loop.h"
#include "cometraiders/interrupts.h"
#include "cometraiders/title_page.h"

namespace cometraiders {

// F12 stands in for Scroll Lock (pause) on keyboards without it.
const platform::ProgramInfo kProgramInfo = [] {
  platform::ProgramInfo i{"cometraiders",
                          PROGRAMS_VERSION,
                          "a shoot-'em-up on the 640 x 200 two-colour screen",
                          {"default"},
                          kTimerDivisor,
                          false,
                          {{"F12", "ScrollLock"}}};
  i.seedHelp = "the free-running count a game takes its random numbers from when it starts";
  i.keysHelp =
      "  title page: Return starts a game, Ctrl-C ends the program\n"
      "  in a game: the cursor keys move the ship, Space fires, Scroll Lock or F12 pauses,\n"
      "  Q switches the sound, Esc leaves the game\n"
      "  a new high score: type three initials, then Return\n";
  i.exitCodesHelp = "  0 the end (Ctrl-C on the title page)\n";
  using C = platform::PadControl;
  // The pad buttons give the same keys as the keyboard; Y gives F12, which pauses.
  i.padBindings = {{1, C::Up, "Up"},   {1, C::Down, "Down"}, {1, C::Left, "Left"}, {1, C::Right, "Right"},
                   {1, C::A, "Space"}, {1, C::Start, "Enter"}, {1, C::Back, "Esc"}, {1, C::Y, "F12"}};
  return i;
}();

int RunCometRaiders(platform::Machine& machine) {
  return RunRaiders(machine.keepState(std::make_unique<Raiders>(machine)));
}

int RunRaiders(Raiders& game) {
  platform::Machine& machine = game.machine;
  InstallHandlers(game);
  machine.display().setMode(kScreenWidth, kScreenHeight);
  // The renderer is shared with the display's source callback, so it lives as long as the display
  // holds that callback.
  auto renderer = std::make_shared<ScreenRenderer>(game.video);
  machine.display().setSource([renderer](platform::Framebuffer& frame) { return (*renderer)(frame); });
  // The ship timer runs free from the start; a game takes its seed from it.
  game.timers.ship = int16_t(uint16_t(machine.seed()));
  ClearScreen(game.video);
  for (;;) {
    // StartGame resets the per-game state. The high score, its initials and the sound switch carry
    // over from the last game.
    if (ShowTitlePage(game) == TitleChoice::EndProgram) return platform::kExitSuccess;
    StartGame(game);
    while (GamePass(game) == PassEnd::Continue) {
    }
  }
}

}  // namespace cometraiders
