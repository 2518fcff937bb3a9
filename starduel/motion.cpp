/*
 * Moves the duel's objects on each game tick. TurnShip adds rotation to the heading. DriveShip
 * turns the heading's cosine and sine into thrust and charges energy every 32 ticks. MoveObject
 * adds velocity to position, wraps it onto the playfield and flags changed positions for redraw.
 * ApplyGravity pulls velocities toward the planet. StartHyperspace moves a ship at once and
 * scatters 32 particles from where it was last drawn; AnimateHyperspace flies them for 63 ticks
 * and brings the ship back at the first particle.
 */
#include "starduel/motion.h"

#include <cstdlib>

#include "starduel/drawing.h"
#include "starduel/random.h"
#include "starduel/trig.h"

namespace starduel {
namespace {

// Negative positions gain the screen size first, so that a fast object that
// crossed 0 lands where it would have on the other side.
int16_t Wrap(int v, int screen, int low, int high) {
  // Example with x: -3 becomes 637, which is past 632, so it ends at 13; 5 is below 8, so it
  // becomes 629.
  if (v < 0) v += screen;
  if (v < low) v += high - low;
  else if (v >= high) v -= high - low;
  return int16_t(v);
}

// Adds a 32-bit velocity increment; the new fraction is always kept, the new
// whole part only while its size stays below 8.
void Thrust(int16_t& whole, uint16_t& fraction, int32_t increment) {
  // The sum is done in unsigned arithmetic, so an overflow wraps instead of being undefined for
  // signed ints.
  int32_t v = int32_t(uint32_t(Fixed(whole, fraction)) + uint32_t(increment));
  fraction = FractionPart(v);
  int16_t w = WholePart(v);
  // Keeps each axis below 8 whole pixels a tick: once the new whole part would reach 8, the old
  // whole part stays.
  if (std::abs(w) < 8) whole = w;
}

void Add(int16_t& whole, uint16_t& fraction, int32_t increment) {
  int32_t v = int32_t(uint32_t(Fixed(whole, fraction)) + uint32_t(increment));
  whole = WholePart(v);
  fraction = FractionPart(v);
}

// d / 64 as a 16.16 velocity.
void SixtyFourth(int16_t d, int16_t& whole, uint16_t& fraction) {
  // The whole and fraction parts are d << 10 split at bit 16. For d = 100, 102400 gives whole 1
  // and fraction 36864; for d = -100, whole -2 and fraction 28672.
  whole = int16_t(d >> 6);
  fraction = uint16_t(uint32_t(int32_t(d)) << 10);
}

// Moves a particle by a 32-bit step and wraps it onto the screen.
void StepParticle(int16_t& whole, uint16_t& fraction, int32_t step, int screen) {
  Add(whole, fraction, step);
  // Wraps once, over the full 640 x 400 screen rather than the playfield.
  if (whole < 0) whole = int16_t(whole + screen);
  else if (whole >= screen) whole = int16_t(whole - screen);
}

}  // namespace

int16_t WrapPlayfieldX(int x) { return Wrap(x, 640, 8, 632); }
int16_t WrapPlayfieldY(int y) { return Wrap(y, 400, 8, 392); }

void TurnShip(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  s.heading = uint8_t(s.heading + s.rotation);
}

void DriveShip(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  // Energy is charged only on every 32nd tick, one unit for the engines and one for the cloak.
  const bool chargeTick = g.tickCount % 32 == 0;
  if (s.drive & drivebit::Impulse) {
    if (chargeTick) {
      s.energy = int8_t(s.energy - 1);
      // An early return here also skips the cloak's charge.
      if (s.energy == 0) return;  // the last unit: no thrust and no cloak charge this tick
    }
    Thrust(s.vx, s.vxFraction, int32_t(Cosine(s.heading)) >> 3);
    Thrust(s.vy, s.vyFraction, int32_t(Sine(s.heading)) >> 3);
  }
  if ((s.drive & drivebit::Cloak) && chargeTick) s.energy = int8_t(s.energy - 1);
}

void MoveObject(Game& g, int slot) {
  DuelObject& o = g.objects[slot];
  Add(o.x, o.xFraction, Fixed(o.vx, o.vxFraction));
  o.x = WrapPlayfieldX(o.x);
  // Only a change of the whole pixel needs a redraw; fractional movement alone does not.
  if (o.x != o.drawnX) o.redraw |= kMoved;
  Add(o.y, o.yFraction, Fixed(o.vy, o.vyFraction));
  o.y = WrapPlayfieldY(o.y);
  if (o.y != o.drawnY) o.redraw |= kMoved;
}

void ApplyGravity(Game& g, int slot) {
  DuelObject& o = g.objects[slot];
  // The pull is the distance times 8 in 1/65536 pixel units. At 100 pixels away, that adds
  // 800/65536 (about 0.012) pixel a tick to the speed each tick.
  Add(o.vx, o.vxFraction, int16_t((kPlanetX - o.x) * 8));
  Add(o.vy, o.vyFraction, int16_t((kPlanetY - o.y) * 8));
}

void StartHyperspace(Game& g, int ship) {
  DuelObject& s = g.objects[ship];
  // The latch is set even when energy is short, so a held key tries only once until the latch is
  // cleared.
  if (s.latches & latchbit::Hyperspace) return;
  s.latches |= latchbit::Hyperspace;
  // A jump costs 8 units and needs at least that much.
  if (s.energy - 8 < 0) return;
  s.energy = int8_t(s.energy - 8);
  s.state = kAbsent;
  s.redraw = 0;
  s.x = RandomPlayfieldX(g);
  // The ship's velocity becomes a 64th of the jump, so it is the drift that carries the particle
  // cloud toward the new place.
  SixtyFourth(int16_t(s.x - s.drawnX), s.vx, s.vxFraction);
  s.y = RandomPlayfieldY(g);
  SixtyFourth(int16_t(s.y - s.drawnY), s.vy, s.vyFraction);
  for (int i = FirstHyperParticle(ship); i < FirstHyperParticle(ship) + 32; ++i) {
    Particle& p = g.particles[i];
    // The cloud starts at the last drawn place, not at the new position.
    p.px = s.drawnX, p.py = s.drawnY;
    p.pxFraction = p.pyFraction = 0;
    p.pvx = int16_t(RandomWord(g));
    p.pvy = int16_t(RandomWord(g));
    PlotPixel(g, p.px, p.py);
  }
  // The counter runs from 1 up to 64. A nonzero counter marks the animation as running.
  HyperCounter(g, ship) = 1;
  g.soundFlags |= kSoundHyperspace;
}

void AnimateHyperspace(Game& g) {
  for (int ship : {kLeftShip, kRightShip}) {
    uint8_t& counter = HyperCounter(g, ship);
    const uint8_t c = counter;
    if (c == 0) continue;
    counter = uint8_t(c + 1);
    DuelObject& s = g.objects[ship];
    const int first = FirstHyperParticle(ship);
    // Step 64 plots each particle one last time without moving it, ending the cloud.
    if (c == 64) {
      // The cloud has gathered: the ship is back where the first particle is, at rest.
      for (int i = first; i < first + 32; ++i) PlotPixel(g, g.particles[i].px, g.particles[i].py);
      counter = 0;
      s.redraw |= kMoved;
      s.state |= kAlive;
      s.x = s.drawnX = g.particles[first].px;
      s.y = s.drawnY = g.particles[first].py;
      s.vx = s.vy = 0;
      s.vxFraction = s.vyFraction = s.xFraction = s.yFraction = 0;
      g.soundFlags &= uint8_t(~kSoundHyperspace);
      continue;
    }
    // The particles fly outward for 31 steps, then reversed for 32 more, so the cloud gathers
    // again.
    if (c == 32) {
      for (int i = first; i < first + 32; ++i) {
        g.particles[i].pvx = int16_t(-g.particles[i].pvx);
        g.particles[i].pvy = int16_t(-g.particles[i].pvy);
      }
    }
    const int32_t shipVx = Fixed(s.vx, s.vxFraction), shipVy = Fixed(s.vy, s.vyFraction);
    for (int i = first; i < first + 32; ++i) {
      Particle& p = g.particles[i];
      PlotPixel(g, p.px, p.py);
      // The random speed is doubled in x and quadrupled in y, so it is under 1 pixel a tick in x
      // and under 2 in y.
      StepParticle(p.px, p.pxFraction, 2 * int32_t(p.pvx) + shipVx, 640);
      StepParticle(p.py, p.pyFraction, 4 * int32_t(p.pvy) + shipVy, 400);
      PlotPixel(g, p.px, p.py);
    }
  }
}

Vector32 LaunchVector(uint8_t heading) { return {int32_t(Cosine(heading)) * 4, int32_t(Sine(heading)) * 4}; }

// >> 16 on a negative product rounds down, e.g. a product of -1 gives -1, not 0.
int LaunchOffsetX(uint8_t heading) { return (int32_t(Cosine(heading)) * 32) >> 16; }
int LaunchOffsetY(uint8_t heading) { return (int32_t(Sine(heading)) * 32) >> 16; }

}  // namespace starduel
