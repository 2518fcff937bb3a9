#include "cometraiders/video.h"

#include <cstring>

namespace cometraiders {

void ClearScreen(VideoMemory& video) { video.fill(0); }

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

void RenderScreen(const VideoMemory& video, platform::Framebuffer& frame) {
  static const PixelTable table;
  for (int y = 0; y < kScreenHeight; ++y) {
    uint8_t* pixels = frame.row(y);
    const uint16_t address = ScreenAddress(y, 0);
    for (int x = 0; x < kBytesPerRow; ++x, pixels += 8) std::memcpy(pixels, table.pixels[video[address + x]].data(), 8);
  }
}

bool ScreenRenderer::operator()(platform::Framebuffer& frame) {
  if (valid_ && rendered_ == video_) return false;
  RenderScreen(video_, frame);
  rendered_ = video_;
  valid_ = true;
  return true;
}

}  // namespace cometraiders
