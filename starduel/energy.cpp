#include "starduel/energy.h"

#include "starduel/screens.h"

namespace starduel {

// A transfer acts on ticks that are multiples of 4, once in such a tick
// however many main-loop passes it has: one unit every fourth tick.
void TransferToShields(Game& g, int ship) {
  const uint8_t once = OnceTransferBit(ship, true);
  if (g.tickCount % 4 != 0 || (g.doneThisTick & once)) return;
  DuelObject& s = g.objects[ship];
  if (s.energy - 1 >= 0 && s.shields + 1 <= 127) {
    --s.energy;
    ++s.shields;
    g.doneThisTick |= once;
  }
}

void TransferToEnergy(Game& g, int ship) {
  const uint8_t once = OnceTransferBit(ship, false);
  if (g.tickCount % 4 != 0 || (g.doneThisTick & once)) return;
  DuelObject& s = g.objects[ship];
  if (s.shields - 1 >= 0 && s.energy + 1 <= 127) {
    --s.shields;
    ++s.energy;
    g.doneThisTick |= once;
  }
}

void RechargeEnergy(Game& g) {
  // 0 and values below -1 stay as they are: they can only be refilled from the shields.
  for (int ship : {kLeftShip, kRightShip}) {
    DuelObject& s = g.objects[ship];
    if (s.energy == 0) continue;
    int8_t next = int8_t(s.energy + 1);
    if (next >= 0) s.energy = next;
  }
}

void ShieldWarning(Game& g) {
  g.soundFlags &= uint8_t(~kSoundWarning);
  for (int ship : {kLeftShip, kRightShip}) {
    const DuelObject& s = g.objects[ship];
    if (s.state == kAbsent || Exploding(s)) continue;
    int letter = ship == kLeftShip ? LeftShieldLetter : RightShieldLetter;
    if (s.shields >= 0 && s.shields <= 15) {
      g.soundFlags |= kSoundWarning;
      ToggleStatusLetter(g, letter);
    } else if (!StatusLetterShown(g, letter)) {
      ToggleStatusLetter(g, letter);
    }
  }
}

}  // namespace starduel
