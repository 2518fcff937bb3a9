#include "starduel/collisions.h"

#include <cstdlib>

#include "starduel/drawing.h"
#include "starduel/random.h"
#include "starduel/sound.h"
#include "starduel/timing.h"
#include "starduel/weapons.h"

namespace starduel {
namespace {

bool Near(const DuelObject& a, const DuelObject& b, int distance) {
  return std::abs(a.y - b.y) < distance && std::abs(a.x - b.x) < distance;
}

// Pushes two coordinates 2 pixels apart, wrapping over the whole screen.
void PushApart(int16_t& left, int16_t& right, int screen) {
  auto wrap = [screen](int v) { return int16_t(v < 0 ? v + screen : v >= screen ? v - screen : v); };
  if (right >= left) {
    left = wrap(left - 2);
    right = wrap(right + 2);
  } else {
    left = wrap(left + 2);
    right = wrap(right - 2);
  }
}

// The ships bounce: each takes half the other's velocity.
void ShipsCollide(Game& g) {
  DuelObject& l = g.objects[kLeftShip];
  DuelObject& r = g.objects[kRightShip];
  if (!Alive(l) || !Alive(r) || !Near(l, r, 16)) return;
  int32_t lvx = Fixed(l.vx, l.vxFraction), lvy = Fixed(l.vy, l.vyFraction);
  int32_t rvx = Fixed(r.vx, r.vxFraction), rvy = Fixed(r.vy, r.vyFraction);
  l.vx = WholePart(rvx >> 1), l.vxFraction = FractionPart(rvx >> 1);
  l.vy = WholePart(rvy >> 1), l.vyFraction = FractionPart(rvy >> 1);
  r.vx = WholePart(lvx >> 1), r.vxFraction = FractionPart(lvx >> 1);
  r.vy = WholePart(lvy >> 1), r.vyFraction = FractionPart(lvy >> 1);
  PushApart(l.x, r.x, 640);
  PushApart(l.y, r.y, 400);
  l.redraw |= kMoved;
  r.redraw |= kMoved;
}

// The torpedoes fired by `shooter` that touch `ship` (a ship's own torpedoes hit it too).
void TorpedoesHitShip(Game& g, int ship, int shooter) {
  DuelObject& s = g.objects[ship];
  for (int slot = FirstTorpedo(shooter); slot <= LastTorpedo(shooter); ++slot) {
    DuelObject& t = g.objects[slot];
    if (!Alive(s) || !Alive(t) || !Near(s, t, 8)) continue;
    ExplodeTorpedo(g, slot);
    s.shields = int8_t(s.shields - 4);
  }
}

void TorpedoesMeet(Game& g) {
  for (int left = FirstTorpedo(kLeftShip); left <= LastTorpedo(kLeftShip); ++left) {
    for (int right = FirstTorpedo(kRightShip); right <= LastTorpedo(kRightShip); ++right) {
      if (!Alive(g.objects[left]) || !Alive(g.objects[right]) || !Near(g.objects[left], g.objects[right], 6)) continue;
      ExplodeTorpedo(g, left);
      ExplodeTorpedo(g, right);
      break;
    }
  }
}

// Once a tick, however many passes the tick has: a ship on the planet loses
// 2 shield units a tick. Objects move only in the tick, so a torpedo that
// reaches the planet is caught in the first pass after the move.
void PlanetContact(Game& g) {
  if (!PlanetShown(g) || (g.doneThisTick & kOncePlanet)) return;
  g.doneThisTick |= kOncePlanet;
  for (int slot = 0; slot < kObjectCount; ++slot) {
    DuelObject& o = g.objects[slot];
    if (!Alive(o) || std::abs(o.x - kPlanetX) >= kPlanetReach || std::abs(o.y - kPlanetY) >= kPlanetReach) continue;
    if (slot == kLeftShip || slot == kRightShip) o.shields = int8_t(o.shields - 2);
    else ExplodeTorpedo(g, slot);
  }
}

// Moves an explosion particle one step and wraps it onto the screen.
void Drift(int16_t& whole, uint16_t& fraction, int16_t velocity, int screen) {
  int32_t v = int32_t(uint32_t(Fixed(whole, fraction)) + uint32_t(int32_t(velocity)));
  whole = WholePart(v);
  fraction = FractionPart(v);
  if (whole < 0) whole = int16_t(whole + screen);
  else if (whole >= screen) whole = int16_t(whole - screen);
}

}  // namespace

void CheckCollisions(Game& g) {
  ShipsCollide(g);
  TorpedoesHitShip(g, kLeftShip, kRightShip);
  TorpedoesHitShip(g, kLeftShip, kLeftShip);
  TorpedoesHitShip(g, kRightShip, kLeftShip);
  TorpedoesHitShip(g, kRightShip, kRightShip);
  TorpedoesMeet(g);
  PlanetContact(g);
}

void AnimateTorpedoExplosions(Game& g) {
  for (int slot = 0; slot < kObjectCount; ++slot) {
    DuelObject& o = g.objects[slot];
    if (!Exploding(o)) continue;
    o.explosionCounter = uint8_t(o.explosionCounter + 2);
    if (o.explosionCounter >= 128) {
      o.explosionCounter = 0;
      o.state = kAbsent;
      g.soundFlags &= uint8_t(~kSoundTorpedoExplosion);
      DrawExplosionFrame(g, slot, 0);
    } else {
      g.soundFlags |= kSoundTorpedoExplosion;
      if (o.explosionCounter % 8 == 0) DrawExplosionFrame(g, slot, (o.explosionCounter / 8) % 8);
    }
  }
}

void DestroyShip(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  EraseObjectIfDrawn(g, ship);
  s.redraw = 0;
  s.state = kAbsent;
  s.drive = 0;
  s.rotation = 0;
  if (ship == kLeftShip) ++g.scoreRight;
  else ++g.scoreLeft;

  // The speaker is driven directly from here on; the tick leaves it alone.
  g.soundFlags = kSoundShipExplosion;
  for (Particle& p : g.particles) {
    p.px = s.drawnX, p.py = s.drawnY;
    p.pxFraction = p.pyFraction = 0;
    p.pvx = int16_t(RandomWord(g));
    p.pvy = int16_t(RandomWord(g));
    PlotPixel(g, p.px, p.py);
  }
  // 256 steps; in step r the speaker clicks after every r-th particle, so the
  // crackle thins out and stops after step 90. The game tick runs on meanwhile.
  auto& speaker = g.machine.speaker();
  for (int r = 1; r <= 256; ++r) {
    platform::Counts stepStart = g.machine.now();
    for (int i = 0; i < kParticleCount; ++i) {
      Particle& p = g.particles[i];
      PlotPixel(g, p.px, p.py);
      Drift(p.px, p.pxFraction, p.pvx, 640);
      Drift(p.py, p.pyFraction, p.pvy, 400);
      PlotPixel(g, p.px, p.py);
      if ((i + 1) % r == 0 && g.soundOn == kSoundEnabled) {
        uint8_t bit = uint8_t(RandomWord(g) >> 8) & platform::kSpeakerData;
        speaker.setPort61(uint8_t((speaker.port61() ^ bit) & ~platform::kSpeakerGate));
      }
      g.machine.advanceTo(stepStart + kExplosionStepCounts * uint64_t(i + 1) / kParticleCount);
    }
  }
  for (const Particle& p : g.particles) PlotPixel(g, p.px, p.py);
  SpeakerOff(g);
  WaitTicks(g, kExplosionWaitTicks);
}

}  // namespace starduel
