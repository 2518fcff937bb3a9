// Opaque sprite drawing on the two-bank screen. A move copies the sprite one
// row or one byte column further and clears what it left; on the way it notes
// whether any byte it newly covers held lit pixels (a collision) and the
// address of the last such byte, so that ObjectAt can name what was run into.
#pragma once

#include <cstdint>

#include "cometraiders/raiders.h"

namespace cometraiders {

struct MoveResult {
  uint16_t address;     // the sprite's new address
  bool collided;        // a newly covered byte was not zero
  uint16_t hitAddress;  // the last such byte
};

// Copies every row; returns the width in bytes.
uint8_t DrawSpriteAt(VideoMemory& video, const Sprite* sprite, uint16_t address);
void EraseSprite(VideoMemory& video, const Sprite* sprite, uint16_t address);

MoveResult MoveUp(VideoMemory& video, const Sprite* sprite, uint16_t address);
MoveResult MoveDown(VideoMemory& video, const Sprite* sprite, uint16_t address);
MoveResult MoveLeft(VideoMemory& video, const Sprite* sprite, uint16_t address);
MoveResult MoveRight(VideoMemory& video, const Sprite* sprite, uint16_t address);

struct Found {
  Kind kind;   // kNothing if no record holds the byte
  int record;  // -1 if none
};

// The first active record other than `mover` whose rectangle holds the byte.
Found ObjectAt(const Raiders& g, uint16_t address, int mover);

}  // namespace cometraiders
