#include "platform/png.h"

#include <png.h>

#include <cstring>

#include "platform/files.h"

namespace platform {

bool writePng(const std::string& path, const Framebuffer& frame, int height) {
  if (height <= 0) height = frame.height();
  const std::vector<uint8_t> rgb = pictureRgb(frame, height);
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

}  // namespace platform
