/*
 * Advances machine time for the game: waiting out a pause, passing one main-loop pass's share of a
 * tick, or passing whole ticks.
 */
#include "starduel/timing.h"

namespace starduel {

void WaitWhilePaused(Game& g) {
  while (Paused(g)) g.machine.waitTick();
}

void ShowPause(Game& g) { g.machine.setStatus(Paused(g) ? kPausedStatus : ""); }

void PassTime(Game& g) {
  uint32_t phase = g.passPhase;
  g.passPhase = (phase + 1) % kPassesPerTick;
  // Taking differences of floored multiples means kPassesPerTick slices always add up to exactly
  // kTickCounts.
  platform::Counts slice = (kTickCounts * (phase + 1)) / kPassesPerTick - (kTickCounts * phase) / kPassesPerTick;
  g.machine.advance(slice);
}

void WaitTicks(Game& g, int ticks) { g.machine.advance(platform::Counts(ticks) * kTickCounts); }

}  // namespace starduel
