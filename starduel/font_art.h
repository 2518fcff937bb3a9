// The drawings of the glyph set, checked and packed at compile time: see
// font_art.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pixel_art.h"

namespace starduel {

// A glyph's drawing: its character and its rows, bit 7 the leftmost pixel.
// Rows not drawn are dark.
inline constexpr size_t kGlyphArtRows = 11;
struct GlyphArt {
  char ch;
  std::array<uint8_t, kGlyphArtRows> rows;
};

// A letter of the glyph set: up to 11 rows of 7 columns. Row 0 is the top of a
// capital letter, rows 9 and 10 hold descenders.
template <size_t Rows>
consteval GlyphArt Glyph(char ch, const char* const (&art)[Rows]) {
  static_assert(Rows <= kGlyphArtRows, "a glyph has at most 11 rows");
  const auto packed = platform::packArt<Rows, 7>(art);
  GlyphArt glyph{ch, {}};
  for (size_t row = 0; row < Rows; ++row) glyph.rows[row] = packed[row];
  return glyph;
}

// A digit of the menu bar's function-key boxes: 7 rows of 6 columns.
consteval GlyphArt BoxDigit(char ch, const char* const (&art)[7]) {
  const auto packed = platform::packArt<7, 6>(art);
  GlyphArt glyph{ch, {}};
  for (size_t row = 0; row < 7; ++row) glyph.rows[row] = packed[row];
  return glyph;
}

// The letters, figures and signs of the screen texts, and the digits 1..7 of
// the menu bar's boxes.
extern const std::span<const GlyphArt> kFontArt;
extern const std::span<const GlyphArt> kBoxDigitArt;

}  // namespace starduel
