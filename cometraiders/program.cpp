#include "cometraiders/program.h"

#include <memory>

#include "cometraiders/game_loop.h"
#include "cometraiders/interrupts.h"
#include "cometraiders/title_page.h"

namespace cometraiders {

// F12 stands in for Scroll Lock (pause) on keyboards without it.
const platform::ProgramInfo kProgramInfo{
    "cometraiders", "1.0.0", "a shoot-'em-up on the 640 x 200 two-colour screen", {"default"},
    kTimerDivisor,  false,   {{"F12", "ScrollLock"}}};

int RunCometRaiders(platform::Machine& machine) { return RunRaiders(std::make_shared<Raiders>(machine)); }

int RunRaiders(std::shared_ptr<Raiders> game) {
  // The display keeps the game alive for as long as it may show its picture,
  // which includes the screenshot taken after the program has ended.
  platform::Machine& machine = game->machine;
  machine.setScanHandler([game](uint8_t scanByte) { RaidersKeyboardInterrupt(*game, scanByte); }, true);
  machine.setTimer(kTimerDivisor, [game] { RaidersTimerTick(*game); });
  machine.display().setMode(kScreenWidth, kScreenHeight);
  machine.display().setSource([game](platform::Framebuffer& frame) { RenderScreen(game->video, frame); });
  ClearScreen(game->video);
  for (;;) {
    if (ShowTitlePage(*game) == TitleChoice::EndProgram) return 0;
    StartGame(*game);
    while (GamePass(*game) == PassEnd::Continue) {
    }
  }
}

}  // namespace cometraiders
