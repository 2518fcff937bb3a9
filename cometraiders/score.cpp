/*
 * Keeps the score and the bonus count in stored units of 5 points, and draws the score and the
 * high score with their text records.
 */
#include "cometraiders/score.h"

#include "cometraiders/score_digits.h"
#include "cometraiders/ship.h"
#include "cometraiders/sound.h"
#include "cometraiders/text.h"

namespace cometraiders {
namespace {

constexpr int kBonusBlinks = 17;

// Plays the bonus tune to its end; with the sound off it does not start.
void PlayBonusTune(Raiders& g) {
  StartSequence(g, kBonusSound);
  // Blocks here until the tune ends.
  while (g.sound.playing) {
    g.machine.waitTick();
    UpdateSequence(g);
  }
}

}  // namespace

void AddScore(Raiders& g, uint16_t points) {
  g.score = uint16_t(g.score + points);
  DrawNumber(g, g.score, kScoreAddress);
  g.play.bonusCount = uint16_t(g.play.bonusCount + points);
  if (g.play.bonusCount < kBonusEvery) return;
  // Each call gives at most one ship and the rest carries over, e.g. 1990 + 40 leaves 30.
  g.play.bonusCount = uint16_t(g.play.bonusCount - kBonusEvery);
  for (int blink = 1; blink <= kBonusBlinks; ++blink) {
    if (blink % 2) PrintTextRecord(g, kBonusRecord);
    else EraseTextRecord(g, kBonusRecord);
    PlayBonusTune(g);
  }
  // Blink 17 is odd and left the text printed.
  EraseTextRecord(g, kBonusRecord);
  AddReserveShip(g);
}

void DrawHighScore(Raiders& g) {
  DrawNumber(g, g.highScore, kHighScoreAddress);
  PrintTextRecord(g, InitialsRecord(g));
}

}  // namespace cometraiders
