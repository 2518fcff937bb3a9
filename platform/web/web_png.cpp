// Screenshots in the browser build, which has no libpng: stored PNG files.
#include <cstdio>

#include "platform/png.h"

namespace platform {

bool writePng(const std::string& path, const Framebuffer& frame, int height) {
  if (height <= 0) height = frame.height();
  const std::vector<uint8_t> file = encodeStoredPng(frame.width(), height, pictureRgb(frame, height));
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace platform
