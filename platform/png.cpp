#include "platform/png.h"

#include <png.h>

#include <cstring>

#include "platform/files.h"

namespace platform {

bool writePng(const std::string& path, const Framebuffer& frame, int height) {
  if (height <= 0) height = frame.height();
  const size_t width = size_t(frame.width());
  std::vector<uint8_t> rgb(width * size_t(height) * 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = frame.row(int(int64_t(y) * frame.height() / height));
    for (size_t x = 0; x < width; ++x) {
      const uint32_t c = kPalette[row[x] & 15];
      uint8_t* out = &rgb[(size_t(y) * width + x) * 3];
      out[0] = uint8_t(c >> 16);
      out[1] = uint8_t(c >> 8);
      out[2] = uint8_t(c);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(frame.width());
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  // Made in memory first, then written as a whole file: a picture that
  // cannot be written leaves whatever was at its path as it was.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr)) return false;
  bytes.resize(size);
  std::string why;
  return replaceFile(path, bytes, why);
}

std::vector<uint32_t> toRgb(const Framebuffer& frame) {
  std::vector<uint32_t> out(frame.pixels().size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = kPalette[frame.pixels()[i] & 15];
  return out;
}

}  // namespace platform
