/*
 * Runs the title-and-menu cycle between matches. RunMenu resets pause, sound and the keys,
 * installs the menu timer handler, draws the stars and the menu bar, then loops forever through
 * the score line, the animated title and the instruction and key screens, drawing each one a
 * second time before the next. While it runs, MenuTimerTick turns the corner planet and reads
 * F3..F8 through the kSwitches table, so the bar's highlights follow the flag bits. F1 and F2 are
 * the only ways out of the loop.
 */
#include "starduel/menu.h"

#include <string>

#include "starduel/drawing.h"
#include "starduel/flow.h"
#include "starduel/screens.h"
#include "starduel/sound.h"
#include "starduel/sprites.h"
#include "starduel/text.h"
#include "starduel/timing.h"
#include "starduel/title.h"

namespace starduel {
namespace {

// The switches of F3..F8: the flag byte and bit each toggles and the menu box
// highlighted while it is on (0: none).
struct MenuSwitch {
  // A pointer to a member of Game, so one table row can name robotFlags, planetOptions, paused or
  // soundOn alike.
  uint8_t Game::*flags;
  uint8_t bit;
  int box;
};
// Row i belongs to key F3 + i; MenuTimerTick indexes by that offset. F8's box of 0 means sound
// never lights a box.
constexpr MenuSwitch kSwitches[6] = {
    {&Game::robotFlags, kDefensiveRobotLeft, 3}, {&Game::robotFlags, kOffensiveRobotRight, 4},
    {&Game::planetOptions, kPlanet, 5},          {&Game::planetOptions, kGravity, 6},
    {&Game::paused, kPausedBit, 7},              {&Game::soundOn, kSoundEnabled, 0},
};

}  // namespace

void TitleDelay(Game& g) {
  // The pause is waited out first, so the full delay still follows a pause taken mid-title.
  WaitWhilePaused(g);
  WaitTicks(g, kTitleDelayTicks);
}

void DrawScoreLine(Game& g) {
  const auto& sprites = Sprites();
  DrawSprite(g, 160, 352, 16, sprites.leftShip[ShipFrame(128)].data());
  // The returned pen tells where the number continues after " = ".
  Pen pen = DrawText(g, 170, 352, " = ");
  DrawDecimal(g, pen.x, pen.y, g.scoreLeft);
  DrawSprite(g, 420, 352, 16, sprites.rightShip[ShipFrame(128)].data());
  pen = DrawText(g, 430, 352, " = ");
  DrawDecimal(g, pen.x, pen.y, g.scoreRight);
}

void DrawMenuBar(Game& g) {
  std::string upper = " ", lower = " ";
  // Box k is nine glyphs wide: the upper line is 8 lines and a corner, and the lower line is glyph
  // code k, 7 lines and an edge.
  for (int k = 1; k <= 7; ++k) {
    upper.append(8, char(glyph::HLine));
    upper += char(glyph::Corner);
    lower += char(k);
    lower.append(7, char(glyph::HLine));
    lower += char(glyph::LeftEdge);
  }
  DrawText(g, 0, 368, upper);
  DrawText(g, 0, 384, lower);
  const std::string h(1, char(glyph::HalfBlank));
  DrawText(g, 0, 384,
           "  " + h + " EXIT " + h + "  " + h + " PLAY " + h + "  " + h + "ROBOT" + h + "L" + "  " + h + "ROBOT" +
               h + "R" + "  " + h + "PLANET" + h + "  GRAVITY   PAUSE ");
  // Relights every switch that is already on, e.g. with the planet on, box 5 lights again when the
  // bar is redrawn after a match.
  for (const MenuSwitch& s : kSwitches)
    if (s.box && (g.*s.flags & s.bit)) ToggleMenuHighlight(g, s.box);
}

void ToggleMenuHighlight(Game& g, int box) {
  // Box k starts at x = 20 + 90(k - 1): box 1 at 20, box 7 at 560. Toggling twice removes the
  // highlight.
  DrawText(g, 20 + 90 * (box - 1), 384, std::string(7, char(glyph::Highlight)));
}

void MenuTimerTick(Game& g) {
  ++g.tickCount;
  if (g.tickCount % kPlanetTicks == 0) TurnPlanet(g, 592, 24);
  for (int i = 0; i < 6; ++i) {
    // Each key's latch bit is set when the key is first seen down and cleared when it is up, so a
    // held key toggles its switch once, not on every tick.
    const uint8_t key = uint8_t(kF3 + i), latch = FunctionKeyLatch(key);
    if (!KeyDown(g, key)) {
      g.functionKeyLatch &= uint8_t(~latch);
      continue;
    }
    if (g.functionKeyLatch & latch) continue;
    g.functionKeyLatch |= latch;
    const MenuSwitch& s = kSwitches[i];
    // The highlight and the bit are both flipped once, so the box stays lit exactly while the bit
    // is set.
    if (s.box) ToggleMenuHighlight(g, s.box);
    g.*s.flags ^= s.bit;
    if (s.flags == &Game::paused) ShowPause(g);
  }
  // RunMenu never returns, so these calls are the cycle's only exits: F2 leads to a match and F1
  // to the end.
  if (KeyDown(g, kF2)) ContinueWith(Stage::Match);
  if (KeyDown(g, kF1)) ContinueWith(Stage::Exit);
}

void RunMenu(Game& g) {
  g.paused = 0;
  ShowPause(g);
  Silence(g);
  // Keys still down from a match would otherwise count as menu presses.
  g.keyState.fill(kKeyReleased);
  // The handler is switched only after the pause and keys are reset, so the first menu tick sees a
  // clean state.
  g.timerHandler = TimerHandler::Menu;

  ClearDuelScreen(g);
  DrawStars(g);
  DrawMenuBar(g);
  for (;;) {
    DrawScoreLine(g);
    PlaceTitleGlyphs(g);
    ScatterTitleGlyphs(g);
    TitleDelay(g);
    MoveTitleGlyphs(g);
    ReverseTitleGlyphs(g);
    MoveTitleGlyphs(g);
    TitleDelay(g);

    DrawScoreLine(g);
    DrawInstructionScreen(g);
    DrawTitleGlyphs(g);
    TitleDelay(g);
    TitleDelay(g);

    DrawInstructionScreen(g);
    DrawKeyScreen(g);
    TitleDelay(g);
    TitleDelay(g);

    DrawKeyScreen(g);
    TitleDelay(g);
    TitleDelay(g);
  }
}

}  // namespace starduel
