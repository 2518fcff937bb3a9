// The eight pixels of each byte of a two-colour video memory, bit 7 the
// leftmost, in colours 15 and 0: both games' screens render through it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

using BytePixels = std::array<std::array<uint8_t, 8>, 256>;

inline const BytePixels& MonoBytePixels() {
  static const BytePixels table = [] {
    BytePixels t{};
    for (int b = 0; b < 256; ++b)
      for (int bit = 0; bit < 8; ++bit) t[b][bit] = (b & (0x80 >> bit)) ? 15 : 0;
    return t;
  }();
  return table;
}

}  // namespace platform
