/*
 * Draws, erases and moves sprites opaquely in video memory, stepping rows with RowDown and RowUp
 * so that they cross the two banks. Each move tests only the bytes it newly covers, before
 * overwriting them, so the sprite's own pixels never count as a collision. ObjectAt then maps a
 * reported byte to the record whose rectangle holds it.
 */
#include "cometraiders/sprite_moves.h"

namespace cometraiders {
namespace {

void CopyRow(VideoMemory& video, const uint8_t* row, int width, uint16_t address) {
  for (int i = 0; i < width; ++i) VideoByte(video, uint16_t(address + i)) = row[i];
}

void ClearRow(VideoMemory& video, int width, uint16_t address) {
  for (int i = 0; i < width; ++i) VideoByte(video, uint16_t(address + i)) = 0;
}

// Notes a newly covered byte that held lit pixels.
void Test(const VideoMemory& video, uint16_t address, MoveResult& result) {
  // Later hits overwrite earlier ones, so hitAddress is the last lit byte found.
  if (VideoByte(video, address) != 0) {
    result.collided = true;
    result.hitAddress = address;
  }
}

}  // namespace

uint8_t DrawSpriteAt(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  for (int r = 0; r < sprite->height; ++r, address = RowDown(address))
    CopyRow(video, sprite->rows + r * sprite->width, sprite->width, address);
  return sprite->width;
}

void EraseSprite(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  for (int r = 0; r < sprite->height; ++r, address = RowDown(address)) ClearRow(video, sprite->width, address);
}

MoveResult MoveUp(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  const int w = sprite->width;
  MoveResult result{RowUp(address), false, 0};
  // Only the new top row is tested, because the other rows held the sprite's own pixels.
  for (int i = 0; i < w; ++i) Test(video, uint16_t(result.address + i), result);
  uint16_t row = result.address;
  for (int r = 0; r < sprite->height; ++r, row = RowDown(row)) CopyRow(video, sprite->rows + r * w, w, row);
  // After the loop, row is one below the new bottom, which is the old bottom row.
  ClearRow(video, w, row);  // the old bottom row
  return result;
}

MoveResult MoveDown(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  const int w = sprite->width;
  MoveResult result{RowDown(address), false, 0};
  ClearRow(video, w, address);  // the old top row
  uint16_t row = result.address;
  for (int r = 0; r < sprite->height - 1; ++r, row = RowDown(row)) CopyRow(video, sprite->rows + r * w, w, row);
  const uint8_t* bottom = sprite->rows + (sprite->height - 1) * w;
  for (int i = 0; i < w; ++i) {
    // Each byte of the new bottom row is tested before it is written over.
    Test(video, uint16_t(row + i), result);
    VideoByte(video, uint16_t(row + i)) = bottom[i];
  }
  return result;
}

MoveResult MoveLeft(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  const int w = sprite->width;
  MoveResult result{uint16_t(address - 1), false, 0};
  uint16_t row = address;
  for (int r = 0; r < sprite->height; ++r, row = RowDown(row)) {
    // The rightmost byte is cleared first and the copy rewrites every byte but it. E.g. at column
    // 40 with width 2, the copy fills 39 and 40, and 41 stays cleared.
    VideoByte(video, uint16_t(row + w - 1)) = 0;
    Test(video, uint16_t(row - 1), result);
    CopyRow(video, sprite->rows + r * w, w, uint16_t(row - 1));
  }
  return result;
}

MoveResult MoveRight(VideoMemory& video, const Sprite* sprite, uint16_t address) {
  const int w = sprite->width;
  MoveResult result{uint16_t(address + 1), false, 0};
  uint16_t row = address;
  for (int r = 0; r < sprite->height; ++r, row = RowDown(row)) {
    VideoByte(video, row) = 0;
    // At column 40 with width 2, this clears 40, tests 42 and copies to 41 and 42.
    Test(video, uint16_t(row + w), result);
    CopyRow(video, sprite->rows + r * w, w, uint16_t(row + 1));
  }
  return result;
}

Found ObjectAt(const Raiders& g, uint16_t address, int mover) {
  const int y = RowOf(address), x = ColumnOf(address);
  for (int i = 0; i < kObjectCount; ++i) {
    const RaiderObject& o = g.objects[i];
    if (i == mover || !(o.flags & kActive)) continue;
    // X is a byte column and y is a row; the rectangle is the size of the record's current sprite.
    if (x >= o.x && x < o.x + o.sprite->width && y >= o.y && y < o.y + o.sprite->height)
      return {Kind(o.kind), i};
  }
  return {kNothing, -1};
}

}  // namespace cometraiders
