#include "starduel/video.h"

#include <cstring>

namespace starduel {

namespace {

// The eight pixels of each byte value, in colours 15 and 0, as they lie in memory.
struct PixelTable {
  std::array<std::array<uint8_t, 8>, 256> pixels{};
  PixelTable() {
    for (int b = 0; b < 256; ++b)
      for (int bit = 0; bit < 8; ++bit) pixels[b][bit] = (b & (0x80 >> bit)) ? 15 : 0;
  }
};

}  // namespace

void VideoMemory::render(platform::Framebuffer& frame) const {
  static const PixelTable table;
  for (int y = 0; y < kScreenHeight && y < frame.height(); ++y) {
    uint8_t* out = frame.row(y);
    for (int col = 0; col < kBytesPerRow; ++col, out += 8)
      std::memcpy(out, table.pixels[read(rowOffset[y] + col)].data(), 8);
  }
}

bool ScreenRenderer::operator()(platform::Framebuffer& frame) {
  if (!rendered_.empty() && rendered_ == video_.bytes()) return false;
  video_.render(frame);
  rendered_ = video_.bytes();
  return true;
}

}  // namespace starduel
