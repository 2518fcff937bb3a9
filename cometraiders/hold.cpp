/*
 * Sets the hold, and on each pass either runs the new-ship cycle or keeps the hold until no mover
 * is left on the screen.
 */
#include "cometraiders/hold.h"

namespace cometraiders {

void SetHold(Raiders& g) { g.play.hold = 1; }

void UpdateHold(Raiders& g) {
  PlayState& p = g.play;
  if (p.holdCounter != 0) {
    if (--p.holdCounter != 0) {
      p.hold = 1;
    } else {
      p.holdCounter = kHoldCycle;
      p.hold = 0;
    }
  } else if (p.hold) {
    p.hold = uint8_t(g.missile().flags | p.bombsActive | g.saucer().flags | (g.ship().flags & kDying));
  }
}

}  // namespace cometraiders
