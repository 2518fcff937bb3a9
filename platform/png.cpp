#include "platform/png.h"

#include <png.h>

#include <cstring>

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
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace platform
