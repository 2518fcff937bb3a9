/*
 * resize clamps each side to between 1 and the maximum and blanks every pixel to colour 0; fill
 * keeps colours within 0..15.
 */
#include "platform/framebuffer.h"

#include <algorithm>

namespace platform {

void Framebuffer::resize(int width, int height) {
  width_ = std::clamp(width, 1, kMaxScreenWidth);
  height_ = std::clamp(height, 1, kMaxScreenHeight);
  pixels_.assign(size_t(width_) * height_, 0);
}

void Framebuffer::fill(uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), uint8_t(colour & 15)); }

}  // namespace platform
