#include "starduel/match.h"

#include "starduel/drawing.h"
#include "starduel/flow.h"
#include "starduel/screens.h"
#include "starduel/sound.h"
#include "starduel/timing.h"

namespace starduel {
namespace {

constexpr uint8_t kF1 = 0x3B, kF7 = 0x41, kF8 = 0x42;
constexpr uint8_t kLatchF7 = 0x10, kLatchF8 = 0x20;

// --- keyboard controls ------------------------------------------------------

void RotateClockwise(Game& g, int ship) {
  g.objects[ship].rotation = 2;
  g.objects[ship].redraw |= 1;
}
void RotateCounterClockwise(Game& g, int ship) {
  g.objects[ship].rotation = -2;
  g.objects[ship].redraw |= 1;
}
// Impulse engines (bit 0) and cloak (bit 1) run only while there is energy.
void DriveOn(DuelObject& s, uint8_t bit) {
  if (s.energy >= 0) s.drive |= bit;
  else s.drive &= uint8_t(~bit);
}
void ImpulseOn(Game& g, int ship) { DriveOn(g.objects[ship], 1); }
void ImpulseOff(Game& g, int ship) { g.objects[ship].drive &= uint8_t(~1); }
void CloakOn(Game& g, int ship) { DriveOn(g.objects[ship], 2); }
void CloakOff(Game& g, int ship) { g.objects[ship].drive &= uint8_t(~2); }

using Handler = void (*)(Game&, int);

struct Control {
  uint8_t leftKey, rightKey;
  Handler press, release;
};

// Actions 0..8; they are taken from 8 down to 0, so that with both rotate keys
// held the ship turns clockwise.
constexpr Control kControls[9] = {
    {0x20, 0x4D, RotateClockwise, nullptr},         // 0 D / keypad 6
    {0x1E, 0x4B, RotateCounterClockwise, nullptr},  // 1 A / keypad 4
    {0x2E, 0x51, nullptr, nullptr},                 // 2 C / keypad 3: shield energy
    {0x2C, 0x4F, nullptr, nullptr},                 // 3 Z / keypad 1: weapon energy
    {0x10, 0x47, nullptr, nullptr},                 // 4 Q / keypad 7: phasers
    {0x12, 0x49, nullptr, nullptr},                 // 5 E / keypad 9: photons
    {0x1F, 0x4C, ImpulseOn, ImpulseOff},            // 6 S / keypad 5: impulse engines
    {0x11, 0x48, CloakOn, CloakOff},                // 7 W / keypad 8: cloak
    {0x2D, 0x50, nullptr, nullptr},                 // 8 X / keypad 2: hyperspace
};

// --- the main loop --------------------------------------------------------

// The sprite follows the object's new place and heading.
void Commit(DuelObject& o) {
  o.drawnX = o.x;
  o.drawnY = o.y;
  o.drawnHeading = o.heading;
  o.redraw = 0;
}

void ShipPass(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  if (s.state == 0) {
    EraseObjectIfDrawn(g, ship);
    return;
  }
  if (s.state & 0x80) return;
  ShipControls(g, ship);
  if (s.drive & 2) {
    EraseObjectIfDrawn(g, ship);
    return;
  }
  if (s.redraw & 1) {
    EraseObjectIfDrawn(g, ship);
    Commit(s);
  }
  DrawObjectIfNotDrawn(g, ship);
}

void TorpedoesPass(Game& g, int firstSlot) {
  for (int slot = firstSlot; slot < firstSlot + 7; ++slot) {
    DuelObject& t = g.objects[slot];
    if (t.state == 0 || (t.state & 0x80) || !(t.redraw & 1)) continue;
    EraseObjectIfDrawn(g, slot);
    if (t.energy == 0) {  // its life is over: it explodes
      t.redraw = 0;
      t.state = 0xFF;
    } else {
      Commit(t);
      DrawObject(g, slot);
    }
  }
}

// F1 leaves the match; F8 switches the sound and F7 the pause, once per press.
void FunctionKeys(Game& g) {
  if (KeyDown(g, kF1)) ContinueWith(Stage::Menu);
  auto once = [&g](uint8_t key, uint8_t latch) {
    if (!KeyDown(g, key)) {
      g.functionKeyLatch &= uint8_t(~latch);
      return false;
    }
    if (g.functionKeyLatch & latch) return false;
    g.functionKeyLatch |= latch;
    return true;
  };
  if (once(kF8, kLatchF8)) g.soundOn ^= 1;
  if (once(kF7, kLatchF7)) g.paused ^= 1;
}

}  // namespace

void ShipControls(Game& g, int ship) {
  g.objects[ship].rotation = 0;
  for (int action = 8; action >= 0; --action) {
    const Control& c = kControls[action];
    Handler h = KeyDown(g, ship == kLeftShip ? c.leftKey : c.rightKey) ? c.press : c.release;
    if (h) h(g, ship);
  }
}

void StartMatch(Game& g) {
  g.paused = 0;
  g.objects = {};
  for (int ship : {kLeftShip, kRightShip}) {
    DuelObject& s = g.objects[ship];
    s.x = s.drawnX = ship == kLeftShip ? 160 : 480;
    s.y = s.drawnY = ship == kLeftShip ? 96 : 288;
    s.heading = s.drawnHeading = ship == kLeftShip ? 0 : 128;
    s.state = 1;
    s.shields = 31;
    s.energy = 127;
    s.phaserTimer = -1;
  }
  ClearDuelScreen(g);
  DrawStars(g);
  DrawShip(g, kLeftShip);
  DrawShip(g, kRightShip);
  g.statusLetters = 0;
  for (int letter = 0; letter < 4; ++letter) ToggleStatusLetter(g, letter);
  g.soundFlags = 0;
  g.hyperCounterLeft = g.hyperCounterRight = 0;
  g.keyState.fill(0x80);
  g.timerHandler = TimerHandler::Match;
}

void RunMatch(Game& g) {
  StartMatch(g);
  for (;;) MainLoopPass(g);
}

void GameTimerTick(Game& g) {
  ++g.tickCount;
  if (!(g.paused & 1)) {
    UpdateSound(g);
  }
  if (g.tickCount % 16 == 0 && (g.planetOptions & 1)) TurnPlanet(g, 319, 199);
}

void MainLoopPass(Game& g) {
  PassTime(g);
  ShipPass(g, kLeftShip);
  TorpedoesPass(g, 1);
  ShipPass(g, kRightShip);
  TorpedoesPass(g, 9);
  DrawStatusBars(g);
  for (;;) {
    FunctionKeys(g);
    if (!(g.paused & 1)) break;
    SpeakerOff(g);
    PassTime(g);
  }
}

}  // namespace starduel
