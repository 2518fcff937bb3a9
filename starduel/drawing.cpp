/*
 * Draws by flipping bits in video memory, so a second identical draw restores the screen. Each
 * object's kOnScreen bit in `drawn` records which of the two states its sprite is in, and the If
 * variants test it. Moving an object means erasing at drawnX, drawnY and drawnHeading before those
 * change.
 */
#include "starduel/drawing.h"

#include "starduel/random.h"
#include "starduel/sprites.h"

namespace starduel {

void PlotPixel(Game& g, int x, int y) {
  if (unsigned(x) >= unsigned(kScreenWidth) || unsigned(y) >= unsigned(kScreenHeight)) return;
  // x / 8 picks the byte in the row and 0x80 >> (x % 8) the bit, leftmost pixel in bit 7: x = 10
  // flips bit 0x20 of byte 1.
  g.video.xorByte(rowOffset[y] + x / 8, uint8_t(0x80 >> (x % 8)));
}

void DrawSprite(Game& g, int cx, int cy, int rows, const uint16_t* sprite) {
  // The top-left corner; a negative one wraps once, e.g. cx = 4, rows = 16 gives x0 = -4, then
  // 636.
  int x0 = int16_t(cx - rows / 2), y0 = int16_t(cy - rows / 2);
  if (x0 < 0) x0 += kScreenWidth;
  if (y0 < 0) y0 += kScreenHeight;
  // No wrap at the right or bottom edge: a sprite that passes it spills into
  // the bytes that follow, as on the PC. Positions that are wildly out of range
  // (they never occur in play) are brought onto the screen first.
  if (y0 < 0 || y0 >= kScreenHeight) y0 = ((y0 % kScreenHeight) + kScreenHeight) % kScreenHeight;
  uint16_t address = uint16_t(rowOffset[y0] + (x0 >> 3));
  int shift = x0 & 7;
  for (int r = 0; r < rows; ++r) {
    // The 16 sprite bits are spread over three bytes: with shift 3 they fill bits 20..5, so the
    // first byte gets five pixels.
    uint32_t bits = uint32_t(sprite[r]) << 8 >> shift;
    // Blank rows touch no memory.
    if (bits) {
      g.video.xorByte(address, uint8_t(bits >> 16));
      g.video.xorByte(address + 1u, uint8_t(bits >> 8));
      g.video.xorByte(address + 2u, uint8_t(bits));
    }
    address = NextRow(address);
  }
}

void DrawShip(Game& g, int slot) {
  DuelObject& o = g.objects[slot];
  const auto& set = slot == kLeftShip ? Sprites().leftShip : Sprites().rightShip;
  DrawSprite(g, o.drawnX, o.drawnY, 16, set[ShipFrame(o.drawnHeading)].data());
  o.drawn ^= kOnScreen;
}

void DrawTorpedo(Game& g, int slot) {
  DuelObject& o = g.objects[slot];
  const auto& set = slot < kRightShip ? Sprites().leftTorpedo : Sprites().rightTorpedo;
  DrawSprite(g, o.drawnX, o.drawnY, 8, set[TorpedoFrame(o.drawnHeading)].data());
  o.drawn ^= kOnScreen;
}

void DrawObject(Game& g, int slot) {
  if (slot == kLeftShip || slot == kRightShip) DrawShip(g, slot);
  else DrawTorpedo(g, slot);
}

void DrawObjectIfNotDrawn(Game& g, int slot) {
  if (!(g.objects[slot].drawn & kOnScreen)) DrawObject(g, slot);
}

void EraseObjectIfDrawn(Game& g, int slot) {
  if (g.objects[slot].drawn & kOnScreen) DrawObject(g, slot);
}

void DrawExplosionFrame(Game& g, int slot, int k) {
  const DuelObject& o = g.objects[slot];
  DrawSprite(g, o.x, o.y, 8, Sprites().explosion[k & 7].data());
}

void ClearDuelScreen(Game& g) {
  for (uint32_t offset = 0; offset < 0x8000; ++offset) g.video.write(offset, 0);
}

void DrawStars(Game& g) {
  // X is drawn before Y in its own statement, because argument order is unspecified and would
  // change the random sequence.
  for (int i = 0; i < 1024; ++i) {
    int x = RandomPlayfieldX(g);
    PlotPixel(g, x, RandomPlayfieldY(g));
  }
}

}  // namespace starduel
