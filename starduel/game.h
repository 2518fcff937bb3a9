// The whole state of a duel session: the object table, the particle pool, the
// key table, the game-wide flags, the sound state and the video memory. One
// Game lives for the whole run; every procedure of the program works on it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"
#include "starduel/video.h"

namespace starduel {

// The 72.80 Hz game tick: the timer's divisor, in timer input clock periods.
inline constexpr uint32_t kTickDivisor = 16390;
inline constexpr platform::Counts kTickCounts = kTickDivisor;

// A main-loop pass has no rate of its own on the PC: it ran as fast as the
// processor allowed. A pass that redraws a ship, tests the collisions and
// rewrites the status bars took a few milliseconds on the 8 MHz machines that
// had the 640 x 400 adapter, about four passes per 13.7 ms tick. What the game
// does once per pass follows from this number: a torpedo explosion (64
// passes) lasts 16 ticks, and a robot thrusts on 1 pass in 16, fires on 8 in
// 256 and jumps on 1 in 1024 (about every 3.5 s). Two rules act at most once a
// tick instead, whatever the pass rate: the planet drains a ship that touches
// it by 2 shield units a tick, and a held energy key moves one unit on every
// fourth tick (18.2 units a second).
inline constexpr int kPassesPerTick = 4;

// Fixed stand-ins for the PC's processor-bound busy waits (about a second).
inline constexpr int kTitleDelayTicks = 73;
inline constexpr int kExplosionWaitTicks = 73;

// Object slots: each ship is followed by the slots of its own torpedoes.
inline constexpr int kObjectCount = 16;
inline constexpr int kLeftShip = 0;
inline constexpr int kRightShip = 8;
inline constexpr int kTorpedoesPerShip = 7;
constexpr int FirstTorpedo(int ship) { return ship + 1; }
constexpr int LastTorpedo(int ship) { return ship + kTorpedoesPerShip; }
inline constexpr int kParticleCount = 90;

// The planet: its centre, which gravity pulls towards, and the half-width of
// the square around it where it touches a ship or stops a beam.
inline constexpr int kPlanetX = 319, kPlanetY = 199;
inline constexpr int kPlanetReach = 16;

// Bits of DuelObject::drawn and DuelObject::redraw.
inline constexpr uint8_t kOnScreen = 0x01;  // drawn: the sprite is on the screen
inline constexpr uint8_t kMoved = 0x01;     // redraw: moved or turned since drawn

// Values of DuelObject::state; any value with kExplodingBit counts as exploding.
inline constexpr uint8_t kAbsent = 0, kAlive = 1, kExploding = 0xFF;
inline constexpr uint8_t kExplodingBit = 0x80;

// Bits of DuelObject::drive.
namespace drivebit {
inline constexpr uint8_t Impulse = 0x01, Cloak = 0x02;
}

// Bits of DuelObject::latches: a key's press already handled until it is released.
namespace latchbit {
inline constexpr uint8_t Photon = 0x01, Hyperspace = 0x02;
}

// One of the 16 object slots: a ship (0 and 8) or a photon torpedo.
struct DuelObject {
  uint8_t drawn = 0;  // kOnScreen
  int16_t x = 0, y = 0;
  uint16_t xFraction = 0, yFraction = 0;
  int16_t vx = 0, vy = 0;
  uint16_t vxFraction = 0, vyFraction = 0;
  int16_t drawnX = 0, drawnY = 0;
  uint8_t drawnHeading = 0;
  uint8_t redraw = 0;   // kMoved
  uint8_t state = 0;    // kAbsent (a free slot too), kAlive, kExploding
  uint8_t heading = 0;  // 256 units a turn, 0 = +x, 64 = +y
  int8_t rotation = 0;
  uint8_t drive = 0;    // drivebit::Impulse, drivebit::Cloak
  uint8_t latches = 0;  // latchbit::Photon, latchbit::Hyperspace
  int8_t shields = 0;
  int8_t energy = 0;    // a torpedo's life, in 16-tick units
  uint8_t explosionCounter = 0;
  int8_t phaserTimer = 0;  // negative: ready
  uint8_t beamPixels = 0;
  int16_t beamX = 0, beamY = 0;
  uint8_t beamHeading = 0;
};

inline bool Exploding(const DuelObject& o) { return o.state & kExplodingBit; }

// One entry of the particle pool (hyperspace, ship explosion, title glyphs).
struct Particle {
  int16_t px = 0, py = 0;
  uint16_t pxFraction = 0, pyFraction = 0;
  int16_t pvx = 0, pvy = 0;  // in 1/65536 pixel
};

// Which timer handler the tick runs.
enum class TimerHandler : uint8_t { System, Menu, Match };

// Bits of Game::robotFlags: which ship a robot flies.
inline constexpr uint8_t kDefensiveRobotLeft = 0x01, kOffensiveRobotRight = 0x02;
// Bits of Game::planetOptions.
inline constexpr uint8_t kPlanet = 0x01, kGravity = 0x02;
// Bit of Game::paused.
inline constexpr uint8_t kPausedBit = 0x01;

// Scan codes of the function keys the menu and a match read.
inline constexpr uint8_t kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF7 = 0x41, kF8 = 0x42;
// The bit of Game::functionKeyLatch of F3..F8: the key was already seen down.
constexpr uint8_t FunctionKeyLatch(uint8_t key) { return uint8_t(1 << (key - kF3)); }

// Game::soundOn: 1 sound enabled, 0 silent.
inline constexpr uint8_t kSoundEnabled = 1;

// Bit 7 of a key's byte in Game::keyState (its last scan byte): released.
inline constexpr uint8_t kKeyReleased = 0x80;
inline constexpr uint8_t kScanCodeMask = 0x7F;

// Sound flag bits.
inline constexpr uint8_t kSoundWarning = 0x01, kSoundPhaser = 0x02, kSoundPhoton = 0x04,
                         kSoundTorpedoExplosion = 0x08, kSoundHyperspace = 0x10, kSoundShipExplosion = 0x80;

struct Game {
  explicit Game(platform::Machine& m, size_t videoBytes = VideoMemory::kFullSize) : machine(m), video(videoBytes) {}

  platform::Machine& machine;
  VideoMemory video;

  std::array<uint8_t, 128> keyState{};
  uint8_t robotFlags = 0;     // kDefensiveRobotLeft, kOffensiveRobotRight
  uint8_t planetOptions = 0;  // kPlanet, kGravity
  uint8_t paused = 0;         // kPausedBit
  uint8_t soundOn = 1;
  uint8_t functionKeyLatch = 0;
  uint16_t scoreLeft = 0, scoreRight = 0;
  uint8_t tickCount = 0;

  std::array<DuelObject, kObjectCount> objects{};
  std::array<Particle, kParticleCount> particles{};
  uint8_t hyperCounterLeft = 0, hyperCounterRight = 0;

  uint8_t soundFlags = 0;
  uint8_t soundCounter = 0;
  uint8_t statusLetters = 0;  // bits: left S, right S, left E, right E
  uint8_t planetFrame = 0;

  std::array<uint8_t, 6> random{};  // r0..r5

  TimerHandler timerHandler = TimerHandler::System;
  uint32_t passPhase = 0;  // main-loop passes into the current tick
  // Rules of the main loop that act at most once per tick, however many passes
  // the tick has: bits of kOncePlanet and OnceTransferBit(); the tick clears them.
  uint8_t doneThisTick = 0;
};

// Bits of Game::doneThisTick.
inline constexpr uint8_t kOncePlanet = 0x01;
// An energy transfer of a ship (0 left, 1 right) in one direction.
constexpr uint8_t OnceTransferBit(int ship, bool toShields) {
  return uint8_t(0x02 << (ship == kLeftShip ? 0 : 2) << (toShields ? 0 : 1));
}

// 16.16 fixed point: a whole part and a fraction as one 32-bit value.
inline int32_t Fixed(int16_t whole, uint16_t fraction) {
  return int32_t(uint32_t(uint16_t(whole)) << 16 | fraction);
}
inline int16_t WholePart(int32_t value) { return int16_t(uint32_t(value) >> 16); }
inline uint16_t FractionPart(int32_t value) { return uint16_t(uint32_t(value)); }

inline bool KeyDown(const Game& g, uint8_t scan) { return !(g.keyState[scan & kScanCodeMask] & kKeyReleased); }
inline bool Paused(const Game& g) { return g.paused & kPausedBit; }
inline bool PlanetShown(const Game& g) { return g.planetOptions & kPlanet; }
// The planet turns on the ticks that are a multiple of this.
inline constexpr uint8_t kPlanetTicks = 16;

}  // namespace starduel
