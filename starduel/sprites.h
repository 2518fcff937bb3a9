// The sprite sets: ships, torpedoes, torpedo explosion, the glyph set and the
// planet. A sprite row is a 16-bit word whose bit 15 is the leftmost pixel;
// 8-row sprites use the left 8 pixels only. The sets are drawn once, the first
// time they are asked for.
#pragma once

#include <array>
#include <cstdint>

namespace starduel {

using Sprite16 = std::array<uint16_t, 16>;
using Sprite8 = std::array<uint16_t, 8>;
using PlanetFrame = std::array<uint16_t, 64>;  // 32 rows, left word then right word

struct SpriteSets {
  std::array<Sprite16, 16> leftShip;
  std::array<Sprite16, 16> rightShip;
  std::array<Sprite8, 8> leftTorpedo;
  std::array<Sprite8, 8> rightTorpedo;
  std::array<Sprite8, 8> explosion;
  std::array<Sprite16, 128> font;
  std::array<PlanetFrame, 16> planet;
};

const SpriteSets& Sprites();

// Frame of a ship sprite for a heading: one frame every 16 units.
inline int ShipFrame(uint8_t heading) { return ((heading + 8) & 0xF0) / 16; }
// Frame of a torpedo sprite for a heading: one frame every 32 units.
inline int TorpedoFrame(uint8_t heading) { return ((heading + 16) & 0xE0) / 32; }

// Glyph codes besides printable ASCII.
namespace glyph {
inline constexpr uint8_t HLine = 0x08, LeftEdge = 0x09, RightEdge = 0x0B, Highlight = 0x0C, Block = 0x0E,
                         LowerRight = 0x0F, LowerLeft = 0x10, UpperLeft = 0x11, UpperRight = 0x12,
                         Corner = 0x13, HalfBlank = 0x1F, Copyright = 0x7F;
// Double-line box drawing.
inline constexpr uint8_t BoxLeftT = 0x14, BoxVertical = 0x15, BoxTopRight = 0x16, BoxBottomRight = 0x17,
                         BoxBottomLeft = 0x18, BoxTopLeft = 0x19, BoxUpT = 0x1A, BoxDownT = 0x1B,
                         BoxRightT = 0x1C, BoxHorizontal = 0x1D, BoxCross = 0x1E;
}  // namespace glyph

}  // namespace starduel
