#include "starduel/controls.h"

#include "starduel/energy.h"
#include "starduel/motion.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

void RotateClockwise(Game& g, int ship) {
  g.objects[ship].rotation = 2;
  g.objects[ship].redraw |= kMoved;
}
void RotateCounterClockwise(Game& g, int ship) {
  g.objects[ship].rotation = -2;
  g.objects[ship].redraw |= kMoved;
}
// Impulse engines and cloak run only while there is energy.
void DriveOn(DuelObject& s, uint8_t bit) {
  if (s.energy >= 0) s.drive |= bit;
  else s.drive &= uint8_t(~bit);
}
void CloakOn(Game& g, int ship) { DriveOn(g.objects[ship], drivebit::Cloak); }
void CloakOff(Game& g, int ship) { g.objects[ship].drive &= uint8_t(~drivebit::Cloak); }
void PhotonKeyUp(Game& g, int ship) { g.objects[ship].latches &= uint8_t(~latchbit::Photon); }
void HyperspaceKeyUp(Game& g, int ship) { g.objects[ship].latches &= uint8_t(~latchbit::Hyperspace); }

using Handler = void (*)(Game&, int);

struct Control {
  uint8_t leftKey, rightKey;  // scan codes
  Handler press, release;
};

// Actions 0..8; they are taken from 8 down to 0, so that with both rotate keys
// held the ship turns clockwise.
constexpr Control kControls[9] = {
    {0x20, 0x4D, RotateClockwise, nullptr},         // 0 D / keypad 6
    {0x1E, 0x4B, RotateCounterClockwise, nullptr},  // 1 A / keypad 4
    {0x2E, 0x51, TransferToShields, nullptr},       // 2 C / keypad 3: shield energy
    {0x2C, 0x4F, TransferToEnergy, nullptr},        // 3 Z / keypad 1: weapon energy
    {0x10, 0x47, FirePhaser, nullptr},              // 4 Q / keypad 7: phasers
    {0x12, 0x49, FirePhoton, PhotonKeyUp},          // 5 E / keypad 9: photon torpedoes
    {0x1F, 0x4C, ImpulseOn, ImpulseOff},            // 6 S / keypad 5: impulse engines
    {0x11, 0x48, CloakOn, CloakOff},                // 7 W / keypad 8: cloak
    {0x2D, 0x50, StartHyperspace, HyperspaceKeyUp}, // 8 X / keypad 2: hyperspace
};

}  // namespace

void ImpulseOn(Game& g, int ship) { DriveOn(g.objects[ship], drivebit::Impulse); }
void ImpulseOff(Game& g, int ship) { g.objects[ship].drive &= uint8_t(~drivebit::Impulse); }

void ShipControls(Game& g, int ship) {
  g.objects[ship].rotation = 0;
  for (int action = 8; action >= 0; --action) {
    const Control& c = kControls[action];
    Handler h = KeyDown(g, ship == kLeftShip ? c.leftKey : c.rightKey) ? c.press : c.release;
    if (h) h(g, ship);
  }
}

}  // namespace starduel
