/*
 * Reads a PNG through libpng's simplified API, asking for 8-bit RGB whatever the file stores, and
 * packs each pixel's three bytes into 0xRRGGBB in row order. Returns false when the file cannot be
 * opened or decoded.
 */
#include "platform/test_support/png_reader.h"

#include <png.h>

#include <cstring>

namespace platform {

bool readPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = int(image.width);
  height = int(image.height);
  pixels.resize(size_t(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  return true;
}

}  // namespace platform
