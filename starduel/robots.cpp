/*
 * Steers the robot ships. HeadingTowards turns a screen vector into a 0..255 heading by finding
 * the octant slope in AtanTable and mirroring it into the right quadrant. The defensive robot
 * keeps shields and energy level and fires phasers at the first object of the right ship's side
 * within 96 pixels on both axes. The offensive robot always faces the left ship and, at random,
 * fires phasers when close on both axes or torpedoes otherwise. Both robots run the engines and
 * jump at random.
 */
#include "starduel/robots.h"

#include <cstdlib>

#include "starduel/energy.h"
#include "starduel/controls.h"
#include "starduel/motion.h"
#include "starduel/random.h"
#include "starduel/weapons.h"

namespace starduel {

const std::array<uint16_t, 32>& AtanTable() {
  // 32768 * tan(2 pi i / 256), the slopes of the first octant's headings.
  static const std::array<uint16_t, 32> table = {
      0,     804,   1610,  2417,  3227,  4042,  4861,  5686,  6518,  7358,  8208,
      9068,  9940,  10825, 11725, 12640, 13573, 14525, 15498, 16494, 17515, 18563,
      19640, 20750, 21895, 23078, 24302, 25572, 26892, 28266, 29699, 31197};
  return table;
}

namespace {

// The first-octant angle of a slope q (1/65536 units, halved).
int OctantAngle(uint32_t q) {
  // Finds the largest i whose entry is at most q; entry 0 is 0, so some entry always matches.
  for (int i = 31; i >= 0; --i)
    if (AtanTable()[i] <= q) return i;
  return 0;
}

void Aim(Game& g, int ship, int16_t dx, int16_t dy) {
  DuelObject& s = g.objects[ship];
  uint8_t h = HeadingTowards(dx, dy);
  // Zero rotation keeps TurnShip from turning the ship away from the set heading; a redraw is
  // asked only on a real change.
  s.rotation = 0;
  if (h != s.heading) {
    s.heading = h;
    s.redraw |= kMoved;
  }
}

// Keeps shields and energy level.
void BalanceEnergy(Game& g, int ship) {
  const DuelObject& s = g.objects[ship];
  // One transfer a call, in the direction that closes the gap.
  if (s.shields > s.energy) TransferToEnergy(g, ship);
  else if (s.shields < s.energy) TransferToShields(g, ship);
}

// On one pass in 16 the engines run.
void RandomImpulse(Game& g, int ship) {
  if (RandomBits(g, 8) < 16) ImpulseOn(g, ship);
  else ImpulseOff(g, ship);
}

// On one pass in 1024 the ship jumps.
void RandomHyperspace(Game& g, int ship) {
  // Clearing the latch on passes without a jump lets the next hit act; StartHyperspace returns
  // early while it is set.
  if (RandomBits(g, 10) == 0) StartHyperspace(g, ship);
  else g.objects[ship].latches &= uint8_t(~latchbit::Hyperspace);
}

}  // namespace

uint8_t HeadingTowards(int16_t dx, int16_t dy) {
  uint32_t a = uint32_t(std::abs(int32_t(dx))), b = uint32_t(std::abs(int32_t(dy)));
  int angle;
  // For dx = dy, including (0, 0), the angle is 32. Example: dx = 100, dy = 50 gives q = 16384;
  // the largest entry below that is 15498, so the angle is 18. With both positive, the heading is
  // 18.
  if (a == b) angle = 32;
  else if (b < a) angle = OctantAngle(uint32_t((uint64_t(b) * 65536 / a) >> 1));
  else angle = 64 - OctantAngle(uint32_t((uint64_t(a) * 65536 / b) >> 1));
  // Screen y grows downward, so headings run clockwise on screen: dx < 0 mirrors to 128 - angle,
  // dy < 0 to 256 - angle, and both to 128 + angle.
  if (dx >= 0 && dy >= 0) return uint8_t(angle);
  if (dx < 0 && dy >= 0) return uint8_t(128 - angle);
  if (dx >= 0) return uint8_t(256 - angle);
  return uint8_t(128 + angle);
}

void DefensiveRobot(Game& g) {
  DuelObject& s = g.objects[kLeftShip];
  BalanceEnergy(g, kLeftShip);
  // With no energy, the engines stop and nothing else is tried.
  if (s.energy == 0) {
    ImpulseOff(g, kLeftShip);
    return;
  }
  // The right ship or one of its torpedoes within 96 pixels on both axes.
  for (int slot = kRightShip; slot < kObjectCount; ++slot) {
    const DuelObject& t = g.objects[slot];
    if (!Alive(t) || std::abs(t.x - s.x) >= 96 || std::abs(t.y - s.y) >= 96) continue;
    Aim(g, kLeftShip, int16_t(t.x - s.x), int16_t(t.y - s.y));
    FirePhaser(g, kLeftShip);
    // Only the first object in range is aimed at and fired on.
    break;
  }
  RandomImpulse(g, kLeftShip);
  RandomHyperspace(g, kLeftShip);
}

void OffensiveRobot(Game& g) {
  DuelObject& s = g.objects[kRightShip];
  const DuelObject& target = g.objects[kLeftShip];
  int16_t dx = int16_t(target.x - s.x), dy = int16_t(target.y - s.y);
  Aim(g, kRightShip, dx, dy);
  // Closeness is judged on the distance before BalanceEnergy runs, and counts the axes under 96
  // pixels.
  int closeAxes = (std::abs(dx) < 96) + (std::abs(dy) < 96);
  BalanceEnergy(g, kRightShip);
  if (s.energy == 0) {
    ImpulseOff(g, kRightShip);
    // The photon latch is cleared here, as on every pass that does not call FirePhoton.
    s.latches &= uint8_t(~latchbit::Photon);
    return;
  }
  RandomImpulse(g, kRightShip);
  // Fires on 1 pass in 32.
  if (RandomBits(g, 8) >= 8) {  // fires on 8 passes in 256
    s.latches &= uint8_t(~latchbit::Photon);
  } else if (closeAxes == 2) {
    s.latches &= uint8_t(~latchbit::Photon);
    FirePhaser(g, kRightShip);
  } else {
    FirePhoton(g, kRightShip);
  }
  RandomHyperspace(g, kRightShip);
}

}  // namespace starduel
