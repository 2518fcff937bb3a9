// The whole state of the game: the object table, the countdown timers, the key
// bits, the sound, formation and hold state, the score and the video memory.
#pragma once

#include <array>
#include <cstdint>

#include "cometraiders/sprites.h"
#include "cometraiders/video.h"
#include "platform/machine.h"

namespace cometraiders {

// --- the object table ------------------------------------------------------

inline constexpr int kObjectCount = 56;
inline constexpr int kShip = 0;
inline constexpr int kMissile = 1;
inline constexpr int kFirstAttacker = 2;
inline constexpr int kAttackerCount = 45;
inline constexpr int kAttackersPerRow = 9;
inline constexpr int kFirstBomb = 47;
inline constexpr int kBombCount = 3;
inline constexpr int kSaucer = 50;
inline constexpr int kFirstBunker = 51;
inline constexpr int kBunkerCount = 5;

// Type codes of the records.
enum Kind : uint8_t {
  kNothing = 0,
  kShipKind = 1,
  kMissileKind = 2,
  kAttackerKind = 3,
  kBombKind = 4,
  kSaucerKind = 5,
  kBunkerKind = 6,
};

// Bits of RaiderObject::flags.
inline constexpr uint8_t kActive = 0x01;       // on the screen and collidable
inline constexpr uint8_t kDying = 0x02;        // dying or exploding
inline constexpr uint8_t kBombDropper = 0x04;  // attackers: drops bombs

struct RaiderObject {
  uint8_t kind = kNothing;
  uint8_t flags = 0;
  int8_t direction = 0;         // saucer: +1 right, -1 left
  uint16_t screenAddress = 0;   // top-left byte
  uint8_t y = 0, x = 0;         // pixel row and byte column of the top-left corner
  const Sprite* sprite = nullptr;
  uint16_t points = 0;          // attackers, saucer
  uint16_t waitCount = 0;       // attackers: passes to the next blink; saucer: launch countdown
  int16_t counter = 0;          // saucer: blinks left; missile: auto-fire countdown
  uint8_t spare = 0;            // ship: reserve ships; missile: last space state; saucer: parity
  int8_t blinks = 0;            // ship and attackers: blink steps left while dying
  uint16_t link = 0;            // attackers: next record of the dying list; ship: next icon address
  uint16_t savedPosition = 0;   // ship: y and x before the current step
};

// Puts an object at a screen address and derives its row and column.
inline void PlaceObject(RaiderObject& object, uint16_t address) {
  object.screenAddress = address;
  object.y = uint8_t(RowOf(address));
  object.x = uint8_t(ColumnOf(address));
}

// --- keys ------------------------------------------------------------------

// Bits of heldKeys and toggledKeys.
namespace keybit {
inline constexpr uint8_t Left = 0x01, Right = 0x02, Up = 0x04, Down = 0x08, Space = 0x10, ScrollLock = 0x20,
                         Q = 0x40, Esc = 0x80;
}

// --- the block of game variables, cleared when a game starts ---------------

// Signed 16-bit countdowns, each decremented on every tick without limit.
struct CountdownTimers {
  int16_t ship = 0;       // ship steps, respawn descent, explosion blinks, game-over wait
  int16_t formation = 0;  // pause between two sweeps
  int16_t missile = 0;
  int16_t bomb = 0;
  int16_t bombDrop = 0;   // earliest next bomb drop
  int16_t saucer = 0;     // saucer steps and its explosion blinks
  int16_t note = 0;       // what is left of the current note
};

struct Note {
  uint16_t duration;  // ticks; 0 ends the sequence
  uint16_t divisor;   // timer channel 2 divisor (0 counts as 65 536)
};

struct Sequence {
  uint16_t repeats;
  const Note* notes;
};

struct SoundState {
  uint8_t playing = 0;
  uint16_t repeatsLeft = 0;
  const Note* firstNote = nullptr;
  const Note* currentNote = nullptr;
};

// Bits of FormationState::marchDirection and edgeFlags.
namespace march {
inline constexpr uint8_t Right = 0x01, Left = 0x02, Down = 0x04, FirstSweeps = 0x80;
}

struct FormationState {
  uint16_t currentAttacker = 0;  // next record to move
  int8_t attackersToMove = 0;    // counted down within a sweep
  uint8_t marchDirection = 0;
  uint8_t edgeFlags = 0;         // Right, Left or Down (the bottom) reached
  uint8_t descentCount = 0;      // rows still to descend
  uint8_t firstDescent = 0;      // first descent of the next wave
  uint16_t stepDelay = 0;        // ticks between sweeps
  uint8_t attackersLeft = 0;     // alive attackers, dying ones included
  uint16_t dyingHead = 0;        // record numbers; 0 ends the list
  uint16_t dyingTail = 0;
};

struct PlayState {
  uint8_t hold = 0;          // while set the formation, new waves, new ships and the saucer launch wait
  uint16_t holdCounter = 0;
  uint16_t bonusCount = 0;   // points since the last bonus ship
  uint8_t bombsActive = 0;
};

// --- text ------------------------------------------------------------------

struct BiosCursor {
  uint8_t row = 0;     // 0..24
  uint8_t column = 0;  // 0..79
};

// --- the game --------------------------------------------------------------

struct Raiders {
  explicit Raiders(platform::Machine& m);

  platform::Machine& machine;
  VideoMemory video{};
  BiosCursor cursor;

  // Written only by the keyboard handler.
  uint8_t heldKeys = 0;
  uint8_t toggledKeys = 0;
  // The sound switch (the Q bit of toggledKeys) as the last game left it; keys
  // typed between games do not change it.
  uint8_t soundSwitch = 0;

  // Kept from game to game.
  uint16_t score = 0;      // in units of 5 points
  uint16_t highScore = 0;
  uint8_t highScoreInitials[3] = {' ', ' ', ' '};

  // The random generator.
  uint16_t seed = 0;
  uint16_t reseedCount = 0;

  // The block of game variables.
  CountdownTimers timers;
  SoundState sound;
  FormationState formation;
  PlayState play;

  std::array<RaiderObject, kObjectCount> objects;

  RaiderObject& ship() { return objects[kShip]; }
  RaiderObject& missile() { return objects[kMissile]; }
  RaiderObject& saucer() { return objects[kSaucer]; }
};

// Sets the block of game variables to 0.
void ClearGameVariables(Raiders& g);

}  // namespace cometraiders
