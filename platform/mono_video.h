// The video memory of a two-colour graphics mode, as both games draw into it:
// one bit a pixel (bit 7 the leftmost), 80 bytes a pixel row, the rows
// interleaved over banks of 2000h bytes (row y starts at (y mod banks) * 2000h
// + (y div banks) * 80). Offsets wrap at the memory's size, as an adapter whose
// memory repeats does. And the display's view of it, which renders the picture
// only when the memory has changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

class MonoVideoMemory {
 public:
  static constexpr int kBytesPerRow = 80;
  static constexpr uint32_t kBankSize = 0x2000;

  // `bytes`, a power of two, of memory holding `rows` pixel rows over `banks` banks.
  MonoVideoMemory(size_t bytes, int banks, int rows)
      : bytes_(bytes, 0), mask_(uint32_t(bytes - 1)), banks_(banks), rows_(rows) {}

  size_t size() const { return bytes_.size(); }
  int rows() const { return rows_; }
  uint8_t read(uint32_t offset) const { return bytes_[offset & mask_]; }
  void write(uint32_t offset, uint8_t value) { bytes_[offset & mask_] = value; }
  void xorByte(uint32_t offset, uint8_t value) { bytes_[offset & mask_] ^= value; }
  uint8_t& operator[](uint32_t offset) { return bytes_[offset & mask_]; }
  uint8_t operator[](uint32_t offset) const { return bytes_[offset & mask_]; }
  // Words are stored low byte first.
  uint16_t readWord(uint32_t offset) const { return uint16_t(read(offset) | read(offset + 1) << 8); }
  void writeWord(uint32_t offset, uint16_t value) {
    write(offset, uint8_t(value));
    write(offset + 1, uint8_t(value >> 8));
  }
  void fill(uint8_t value) { bytes_.assign(bytes_.size(), value); }

  // The offset of the first byte of pixel row `y`.
  uint32_t rowStart(int y) const { return uint32_t(y % banks_) * kBankSize + uint32_t(y / banks_) * kBytesPerRow; }
  bool pixel(int x, int y) const { return read(rowStart(y) + uint32_t(x / 8)) & (0x80 >> (x % 8)); }
  // The picture, as many rows as both have: lit pixels in colour 15 on black.
  void render(Framebuffer& frame) const;

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  bool operator==(const MonoVideoMemory& other) const { return bytes_ == other.bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t mask_;
  int banks_;
  int rows_;
};

// The display's source for a video memory: a picture that stands still costs
// one comparison of the memory each time it is looked at.
class ScreenRenderer {
 public:
  explicit ScreenRenderer(const MonoVideoMemory& video) : video_(video) {}
  // True when it rendered.
  bool operator()(Framebuffer& frame);

 private:
  const MonoVideoMemory& video_;
  std::vector<uint8_t> rendered_;
};

}  // namespace platform
