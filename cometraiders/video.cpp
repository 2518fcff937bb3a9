#include "cometraiders/video.h"

namespace cometraiders {

void ClearScreen(VideoMemory& video) { video.fill(0); }

void RenderScreen(const VideoMemory& video, platform::Framebuffer& frame) {
  for (int y = 0; y < kScreenHeight; ++y) {
    uint8_t* pixels = frame.row(y);
    uint16_t address = ScreenAddress(y, 0);
    for (int x = 0; x < kBytesPerRow; ++x) {
      uint8_t bits = video[address + x];
      for (int bit = 0; bit < 8; ++bit) *pixels++ = (bits & (0x80 >> bit)) ? 15 : 0;
    }
  }
}

}  // namespace cometraiders
