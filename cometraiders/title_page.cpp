/*
 * Shows the title page and waits at the keyboard: Return starts a game, Ctrl-C ends the program,
 * and every other key is read and ignored.
 */
#include "cometraiders/title_page.h"

#include "cometraiders/score.h"
#include "cometraiders/sound.h"
#include "cometraiders/text.h"

namespace cometraiders {
namespace {
constexpr uint8_t kReturn = 0x0D, kCtrlC = 0x03;
}

TitleChoice ShowTitlePage(Raiders& g) {
  ClearScreen(g.video);
  StopSound(g);
  PrintTextRecord(g, kTitleRecord);
  DrawHighScore(g);
  AddScore(g, 0);  // the last game's score
  for (;;) {
    const uint8_t ch = g.machine.readKey().ch;
    if (ch == kReturn) return TitleChoice::StartGame;
    if (ch == kCtrlC) return TitleChoice::EndProgram;
  }
}

}  // namespace cometraiders
