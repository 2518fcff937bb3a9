// The emulated video memory of mode 40h: 640 x 400 pixels, one bit each, in
// four banks of 2000h bytes (row y starts at (y mod 4) * 2000h + (y div 4) * 80).
// The default adapter has 32 KB; the small one 16 KB that repeat (mirrored).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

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

class VideoMemory {
 public:
  static constexpr size_t kFullSize = 0x8000;
  static constexpr size_t kSmallSize = 0x4000;

  explicit VideoMemory(size_t bytes) : bytes_(bytes, 0), mask_(uint32_t(bytes - 1)) {}

  size_t size() const { return bytes_.size(); }
  uint8_t read(uint32_t offset) const { return bytes_[offset & mask_]; }
  void write(uint32_t offset, uint8_t value) { bytes_[offset & mask_] = value; }
  void xorByte(uint32_t offset, uint8_t value) { bytes_[offset & mask_] ^= value; }
  // Words are stored low byte first.
  uint16_t readWord(uint32_t offset) const { return uint16_t(read(offset) | read(offset + 1) << 8); }
  void writeWord(uint32_t offset, uint16_t value) {
    write(offset, uint8_t(value));
    write(offset + 1, uint8_t(value >> 8));
  }

  bool pixel(int x, int y) const { return read(rowOffset[y] + x / 8) & (0x80 >> (x % 8)); }
  // The picture: lit pixels in colour 15 on black.
  void render(platform::Framebuffer& frame) const;

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t mask_;
};

// The display's view of the video memory: it renders the picture only when the
// memory differs from what it rendered last, so a picture that stands still
// costs one comparison of 32 KB each time it is looked at.
class ScreenRenderer {
 public:
  explicit ScreenRenderer(const VideoMemory& video) : video_(video) {}
  // True when it rendered.
  bool operator()(platform::Framebuffer& frame);

 private:
  const VideoMemory& video_;
  std::vector<uint8_t> rendered_;
};

}  // namespace starduel
