// Font tables generated at build time (tools/fontgen): the PC character set as
// 8 x 8 and 8 x 16 bitmaps, and a stroked font for scalable graphics text.
#pragma once

#include <cstdint>

namespace platform::fontdata {

// Pen-up marker inside kStrokePoints: the polyline before it ends there.
inline constexpr int kPenUpMarker = -128;

// One stroked glyph: its horizontal extent and its points in kStrokePoints.
// Units: the cap height runs from y = -12 to the baseline at y = 9; x is centred on 0.
struct StrokeGlyph {
  int16_t left;
  int16_t right;
  uint16_t first;
  uint16_t count;
};

// Row bytes, bit 7 = leftmost pixel.
extern const uint8_t kBitmap8x8[256][8];
extern const uint8_t kBitmap8x16[256][16];
extern const StrokeGlyph kStrokeGlyphs[256];
extern const int8_t kStrokePoints[][2];

}  // namespace platform::fontdata
