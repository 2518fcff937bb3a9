#include "starduel/match.h"

#include "starduel/collisions.h"
#include "starduel/controls.h"
#include "starduel/drawing.h"
#include "starduel/energy.h"
#include "starduel/flow.h"
#include "starduel/motion.h"
#include "starduel/robots.h"
#include "starduel/screens.h"
#include "starduel/sound.h"
#include "starduel/timing.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

// The sprite follows the object's new place and heading.
void Commit(DuelObject& o) {
  o.drawnX = o.x;
  o.drawnY = o.y;
  o.drawnHeading = o.heading;
  o.redraw = 0;
}

void PhaserPass(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  if (s.phaserTimer != 20) return;
  ErasePhaserBeam(g, ship);
  --s.phaserTimer;
}

void ShipPass(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  if (s.state == kAbsent) {
    EraseObjectIfDrawn(g, ship);
    return;
  }
  if (Exploding(s)) return;
  if (ship == kLeftShip && (g.robotFlags & kDefensiveRobotLeft)) DefensiveRobot(g);
  else if (ship == kRightShip && (g.robotFlags & kOffensiveRobotRight)) OffensiveRobot(g);
  else ShipControls(g, ship);
  if (s.drive & drivebit::Cloak) {  // cloaked: unseen, but still there
    EraseObjectIfDrawn(g, ship);
    return;
  }
  if (s.redraw & kMoved) {
    EraseObjectIfDrawn(g, ship);
    Commit(s);
  }
  DrawObjectIfNotDrawn(g, ship);
}

void TorpedoesPass(Game& g, int ship) {
  for (int slot = FirstTorpedo(ship); slot <= LastTorpedo(ship); ++slot) {
    DuelObject& t = g.objects[slot];
    if (!Alive(t) || !(t.redraw & kMoved)) continue;
    EraseObjectIfDrawn(g, slot);
    if (t.energy == 0) {  // its life is over: it explodes
      t.redraw = 0;
      t.state = kExploding;
    } else {
      Commit(t);
      DrawObject(g, slot);
    }
  }
}

// F1 leaves the match; F8 switches the sound and F7 the pause, once per press.
void FunctionKeys(Game& g) {
  if (KeyDown(g, kF1)) ContinueWith(Stage::Menu);
  auto once = [&g](uint8_t key) {
    const uint8_t latch = FunctionKeyLatch(key);
    if (!KeyDown(g, key)) {
      g.functionKeyLatch &= uint8_t(~latch);
      return false;
    }
    if (g.functionKeyLatch & latch) return false;
    g.functionKeyLatch |= latch;
    return true;
  };
  if (once(kF8)) g.soundOn ^= kSoundEnabled;
  if (once(kF7)) {
    g.paused ^= kPausedBit;
    ShowPause(g);
  }
}

}  // namespace

void StartMatch(Game& g) {
  g.paused = 0;
  ShowPause(g);
  g.objects = {};
  for (int ship : {kLeftShip, kRightShip}) {
    DuelObject& s = g.objects[ship];
    s.x = s.drawnX = ship == kLeftShip ? 160 : 480;
    s.y = s.drawnY = ship == kLeftShip ? 96 : 288;
    s.heading = s.drawnHeading = ship == kLeftShip ? 0 : 128;
    s.state = kAlive;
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
  g.keyState.fill(kKeyReleased);
  g.timerHandler = TimerHandler::Match;
}

void RunMatch(Game& g) {
  StartMatch(g);
  for (;;) MainLoopPass(g);
}

void GameTimerTick(Game& g) {
  ++g.tickCount;
  g.doneThisTick = 0;
  if (!Paused(g)) {
    for (int ship : {kLeftShip, kRightShip}) {
      if (g.objects[ship].state == kAbsent) continue;
      TurnShip(g, ship);
      DriveShip(g, ship);
    }
    for (int slot = 0; slot < kObjectCount; ++slot) {
      if (!Alive(g.objects[slot])) continue;
      MoveObject(g, slot);
      if (g.planetOptions & kGravity) ApplyGravity(g, slot);
    }
    if (g.tickCount % 32 == 0) ShieldWarning(g);
    if (g.tickCount == 0) RechargeEnergy(g);
    if (g.tickCount % 16 == 0) AgeTorpedoes(g);
    CountPhaserTimers(g);
    UpdateSound(g);
    AnimateHyperspace(g);
  }
  if (g.tickCount % kPlanetTicks == 0 && PlanetShown(g)) TurnPlanet(g, kPlanetX, kPlanetY);
}

void MainLoopPass(Game& g) {
  PassTime(g);
  PhaserPass(g, kLeftShip);
  ShipPass(g, kLeftShip);
  TorpedoesPass(g, kLeftShip);
  PhaserPass(g, kRightShip);
  ShipPass(g, kRightShip);
  TorpedoesPass(g, kRightShip);
  CheckCollisions(g);
  AnimateTorpedoExplosions(g);
  DrawStatusBars(g);
  // A ship whose shields ran out is destroyed; if both did, the left one.
  if (g.objects[kLeftShip].shields < 0) {
    DestroyShip(g, kLeftShip);
    ContinueWith(Stage::Menu);
  }
  if (g.objects[kRightShip].shields < 0) {
    DestroyShip(g, kRightShip);
    ContinueWith(Stage::Menu);
  }
  for (;;) {
    FunctionKeys(g);
    if (!Paused(g)) break;
    SpeakerOff(g);
    WaitInPause(g);
  }
}

void WaitInPause(Game& g) {
  // Nothing moves; the tick only turns the planet every 16 ticks, if it is
  // shown. Nothing else of the ticks is seen: the pause waits for a key, and
  // with the planet for the tick that turns it at the longest. The passes
  // start again at the tick.
  platform::Machine& m = g.machine;
  m.setTimerQuiet(true);
  if (PlanetShown(g)) m.waitInput(kPlanetTicks - g.tickCount % kPlanetTicks);
  else m.waitInput();
  m.setTimerQuiet(false);
  g.passPhase = 0;
}

}  // namespace starduel
