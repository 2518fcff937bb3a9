/*
 * Turns a framebuffer's palette indices into colours: packed RGB bytes scaled to a chosen height,
 * or one 0xRRGGBB word per pixel.
 */
#include "platform/png.h"

namespace platform {

std::vector<uint8_t> pictureRgb(const Framebuffer& frame, int height) {
  if (height <= 0) height = frame.height();
  const size_t width = size_t(frame.width());
  std::vector<uint8_t> rgb(width * size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    // Nearest picture row, rounding down: a 200-row picture written 400 high repeats each row
    // twice; 64-bit so the product cannot overflow.
    const uint8_t* row = frame.row(int(int64_t(y) * frame.height() / height));
    for (size_t x = 0; x < width; ++x) {
      // Only the low four bits index the 16-colour palette.
      const uint32_t c = kPalette[row[x] & 15];
      uint8_t* out = &rgb[(size_t(y) * width + x) * 3];
      out[0] = uint8_t(c >> 16);
      out[1] = uint8_t(c >> 8);
      out[2] = uint8_t(c);
    }
  }
  return rgb;
}

std::vector<uint32_t> toRgb(const Framebuffer& frame) {
  std::vector<uint32_t> out(frame.pixels().size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = kPalette[frame.pixels()[i] & 15];
  return out;
}

}  // namespace platform
