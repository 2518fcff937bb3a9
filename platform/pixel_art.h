// Pictures written in the source as text: one string a pixel row, '#' a lit
// pixel and '.' a dark one, packed at compile time into bytes of eight pixels
// (bit 7 the leftmost; a row ends in dark pixels up to its last byte). A row of
// another length, a missing row or another character stops the build, so a
// drawing cannot lose pixels on the way to the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

constexpr size_t artRowBytes(size_t columns) { return (columns + 7) / 8; }

// `Rows` rows of `Columns` pixels, row after row.
template <size_t Rows, size_t Columns>
using PackedArt = std::array<uint8_t, Rows * artRowBytes(Columns)>;

template <size_t Rows, size_t Columns>
consteval PackedArt<Rows, Columns> packArt(const char* const (&art)[Rows]) {
  PackedArt<Rows, Columns> bytes{};
  for (size_t row = 0; row < Rows; ++row) {
    const char* line = art[row];
    if (line == nullptr) throw "pixel art: a row is missing";
    size_t column = 0;
    for (; line[column] != '\0'; ++column) {
      if (column >= Columns) throw "pixel art: a row is too long";
      if (line[column] == '#') bytes[row * artRowBytes(Columns) + column / 8] |= uint8_t(0x80 >> (column % 8));
      else if (line[column] != '.') throw "pixel art: a pixel is neither '#' nor '.'";
    }
    if (column != Columns) throw "pixel art: a row is too short";
  }
  return bytes;
}

}  // namespace platform
