#include "cometraiders/game_over.h"

#include "cometraiders/game_loop.h"
#include "cometraiders/score.h"
#include "cometraiders/sound.h"
#include "cometraiders/text.h"

namespace cometraiders {
namespace {

constexpr int16_t kGameOverWait = 500;  // ticks, about 0.55 s
constexpr uint8_t kInitialsRow = 1, kInitialsColumn = 76, kInitialsColour = 3;
constexpr uint8_t kReturn = 0x0D, kBackspace = 0x08;

// Waits for a key with a character and returns it, leaving it in the buffer.
// Arrow and function keys have none (character 0): they are taken out and
// are no initials, even when held and repeating as the game ends.
uint8_t WaitForCharacter(Raiders& g) {
  uint8_t ch;
  while ((ch = g.machine.peekKey().ch) == 0) g.machine.readKey();
  return ch;
}

}  // namespace

void GameOver(Raiders& g) {
  // The main loop no longer runs the sequencer: a note playing now would hold
  // until the initials are entered.
  StopSound(g);
  KeepSoundSwitch(g);
  g.timers.ship = kGameOverWait;
  while (g.timers.ship != 0) g.machine.waitTick();
  AddScore(g, 0);
  DrawHighScore(g);
  if (g.score < g.highScore) return;
  g.highScore = g.score;  // an equal score takes the place too
  PrintTextRecord(g, kCongratulationRecord);
  EnterInitials(g);
  EraseTextRecord(g, kCongratulationRecord);
  DrawHighScore(g);
}

void EnterInitials(Raiders& g) {
  for (;;) {
    SetCursor(g, kInitialsRow, kInitialsColumn);
    int position = 0;
    bool ended = false;
    while (position < 3 && !ended) {
      Teletype(g, '_', kInitialsColour);
      Teletype(g, kBackspace, kInitialsColour);
      WaitForCharacter(g);
      const uint8_t ch = g.machine.readKey().ch;
      if (ch == kReturn) {
        ended = true;  // the remaining characters keep their old values
      } else if (ch == kBackspace) {
        if (position > 0) {
          --position;
          Teletype(g, kBackspace, kInitialsColour);
        }
      } else {
        g.highScoreInitials[position++] = ch;
        Teletype(g, ch, kInitialsColour);
      }
    }
    // After the third character only RETURN ends the entry; any other key
    // starts it again and becomes its first character.
    if (ended || WaitForCharacter(g) == kReturn) break;
  }
  if (g.machine.keyAvailable()) g.machine.readKey();
}

}  // namespace cometraiders
