// An indexed-colour picture of the emulated screen mode, with the standard
// 16-colour PC palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// resize clamps to these limits, so asking for 800 x 600 gives 720 x 480.
inline constexpr int kMaxScreenWidth = 720;
inline constexpr int kMaxScreenHeight = 480;

// 0xRRGGBB of palette entries 0..15.
inline constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// One byte per pixel, row by row, at index y * width + x. set and fill keep every value within
// 0..15.
class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height) { resize(width, height); }

  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Bounds are not checked; callers test contains() first.
  uint8_t at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  void set(int x, int y, uint8_t colour) { pixels_[size_t(y) * width_ + x] = colour & 15; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void fill(uint8_t colour);

  // The pointer stays valid only until the next resize, which reallocates the pixels.
  uint8_t* row(int y) { return &pixels_[size_t(y) * width_]; }
  const uint8_t* row(int y) const { return &pixels_[size_t(y) * width_]; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform
