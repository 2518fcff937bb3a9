// The emulated video memory of mode 40h: 640 x 400 pixels, one bit each, in
// four banks of 2000h bytes (row y starts at (y mod 4) * 2000h + (y div 4) * 80).
// The default adapter has 32 KB; the small one 16 KB that repeat (mirrored).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/mono_video.h"

namespace starduel {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;
inline constexpr int kBytesPerRow = 80;

constexpr std::array<uint16_t, kScreenHeight> MakeRowOffsets() {
  std::array<uint16_t, kScreenHeight> t{};
  uint16_t base = 0;
  for (int group = 0; group < kScreenHeight / 4; ++group) {
    for (int bank = 0; bank < 4; ++bank) t[group * 4 + bank] = uint16_t(base + bank * 0x2000);
    base += kBytesPerRow;
  }
  return t;
}
// The offset of the first byte of each screen row.
inline constexpr std::array<uint16_t, kScreenHeight> rowOffset = MakeRowOffsets();

// The address one row further down.
constexpr uint16_t NextRow(uint16_t offset) {
  uint32_t next = uint32_t(offset) + 0x2000;
  if (next >= 0x8000) next -= 0x7FB0;
  return uint16_t(next);
}

// The default adapter's 32 KB, or the small adapter's 16 KB that repeat.
class VideoMemory : public platform::MonoVideoMemory {
 public:
  static constexpr size_t kFullSize = 0x8000;
  static constexpr size_t kSmallSize = 0x4000;

  explicit VideoMemory(size_t bytes) : MonoVideoMemory(bytes, 4, kScreenHeight) {}
};

using platform::ScreenRenderer;

}  // namespace starduel
