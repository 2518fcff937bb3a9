/*
 * Fires and tracks the ships' torpedoes and phasers in Game's shared object table. A torpedo takes
 * the first absent slot of its ship's range and the ship's velocity plus a launch vector, and it
 * uses energy as its remaining life. A phaser draws its beam with DrawBeam, which asks BeamHits
 * every eighth step whether to stop. The drawn step count is saved so ErasePhaserBeam redraws the
 * same pixels.
 */
#include "starduel/weapons.h"

#include <cstdlib>

#include "starduel/drawing.h"
#include "starduel/motion.h"
#include "starduel/sound.h"
#include "starduel/trig.h"

namespace starduel {

void ExplodeTorpedo(Game& g, int slot) {
  EraseObjectIfDrawn(g, slot);
  g.objects[slot].redraw = 0;
  g.objects[slot].state = kExploding;
}

void FirePhoton(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  // Refused while the Photon latch is set, which nothing here clears, or with negative energy; at
  // energy 0 a shot still goes and leaves -1.
  if ((s.latches & latchbit::Photon) || s.energy < 0) return;
  s.latches |= latchbit::Photon;
  int slot = FirstTorpedo(ship);
  while (slot <= LastTorpedo(ship) && g.objects[slot].state != kAbsent) ++slot;
  // With every slot busy no torpedo flies, yet the latch stays set, so the key press is used up.
  if (slot > LastTorpedo(ship)) return;

  DuelObject& t = g.objects[slot];
  t.state = kAlive;
  t.x = t.drawnX = WrapPlayfieldX(s.x + LaunchOffsetX(s.heading));
  t.y = t.drawnY = WrapPlayfieldY(s.y + LaunchOffsetY(s.heading));
  t.heading = t.drawnHeading = s.heading;
  Vector32 launch = LaunchVector(s.heading);
  int32_t vx = int32_t(uint32_t(Fixed(s.vx, s.vxFraction)) + uint32_t(launch.x));
  int32_t vy = int32_t(uint32_t(Fixed(s.vy, s.vyFraction)) + uint32_t(launch.y));
  t.vx = WholePart(vx), t.vxFraction = FractionPart(vx);
  t.vy = WholePart(vy), t.vyFraction = FractionPart(vy);
  t.energy = 40;  // life, in 16-tick units

  s.energy = int8_t(s.energy - 1);
  DrawTorpedo(g, slot);
  g.soundFlags |= kSoundPhoton;
}

void FirePhaser(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  // A timer at 0 or above means a cycle is running; energy - 1 < 0 also refuses at energy 0, one
  // shot sooner than the photon check.
  if (s.phaserTimer >= 0 || s.energy - 1 < 0) return;
  s.energy = int8_t(s.energy - 1);
  s.phaserTimer = 24;
  s.beamHeading = s.heading;
  s.beamX = s.x;
  s.beamY = s.y;
  StartPhaserSound(g);
  // The steps actually drawn, fewer after a hit and at most 96 so they fit uint8_t;
  // ErasePhaserBeam replays exactly that many.
  s.beamPixels = uint8_t(DrawBeam(g, s.beamX, s.beamY, s.beamHeading, 96, true));
}

void AgeTorpedoes(Game& g) {
  for (int slot = 1; slot < kObjectCount; ++slot) {
    if (slot == kRightShip) continue;
    DuelObject& t = g.objects[slot];
    if (Alive(t) && t.energy != 0) --t.energy;
  }
}

void CountPhaserTimers(Game& g) {
  for (int ship : {kLeftShip, kRightShip}) {
    DuelObject& s = g.objects[ship];
    if (s.phaserTimer >= 0 && s.phaserTimer != 20) --s.phaserTimer;
  }
}

void ErasePhaserBeam(Game& g, int ship) {
  const DuelObject& s = g.objects[ship];
  DrawBeam(g, s.beamX, s.beamY, s.beamHeading, s.beamPixels, false);
}

bool BeamHits(Game& g, int p, int q) {
  for (int slot = 0; slot < kObjectCount; ++slot) {
    DuelObject& o = g.objects[slot];
    // Slots are tried in order and only the first live object within 7 pixels on both axes is hit:
    // a point at (100, 50) and a ship at (107, 43) differ by 7 and 7, a hit.
    if (!Alive(o) || std::abs(q - o.y) >= 8 || std::abs(p - o.x) >= 8) continue;
    if (slot == kLeftShip || slot == kRightShip) o.shields = int8_t(o.shields - 2);
    else ExplodeTorpedo(g, slot);
    return true;
  }
  // The planet stops a beam without harm.
  return PlanetShown(g) && std::abs(q - kPlanetY) < kPlanetReach && std::abs(p - kPlanetX) < kPlanetReach;
}

int DrawBeam(Game& g, int bx, int by, uint8_t heading, int length, bool hitDetection) {
  const int16_t c = Cosine(heading), s = Sine(heading);
  uint32_t dx = uint32_t(std::abs(c)), dy = uint32_t(std::abs(s));
  const int stepX = c < 0 ? -1 : 1, stepY = s < 0 ? -1 : 1;
  // Both scaled alike until the larger has bit 15 set.
  for (;;) {
    // At heading 0, dx 32767 doubles once to 65534 and dy stays 0; dy is doubled before the break
    // so both get the same count.
    dx = (dx * 2) & 0xFFFF;
    if (dx >= 0x8000) {
      dy = (dy * 2) & 0xFFFF;
      break;
    }
    dy = (dy * 2) & 0xFFFF;
    if (dy >= 0x8000) break;
  }
  uint32_t ax = 0, ay = 0;
  int px = bx, py = by, n = 0;
  for (;;) {
    bool moved = false;
    while (!moved) {
      ax += dx;
      if (ax > 0xFFFF) {
        ax &= 0xFFFF;
        px += stepX;
        if (px >= kScreenWidth) px = 0;
        else if (px < 0) px = kScreenWidth - 1;
        moved = true;
      }
      ay += dy;
      if (ay > 0xFFFF) {
        ay &= 0xFFFF;
        py += stepY;
        if (py >= kScreenHeight) py = 0;
        else if (py < 0) py = kScreenHeight - 1;
        moved = true;
      }
    }
    ++n;
    if (n < 9) continue;  // the first 8 steps lie under the ship
    PlotPixel(g, px, py);
    // Steps 1 to 8 are skipped, so the first hit test comes at step 16, then 24, 32 and so on.
    if (hitDetection && n % 8 == 0 && BeamHits(g, px, py)) return n;
    if (n >= length) return n;
  }
}

}  // namespace starduel
