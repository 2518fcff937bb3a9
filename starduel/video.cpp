#include "starduel/video.h"

namespace starduel {

void VideoMemory::render(platform::Framebuffer& frame) const {
  for (int y = 0; y < kScreenHeight && y < frame.height(); ++y) {
    uint8_t* out = frame.row(y);
    for (int col = 0; col < kBytesPerRow; ++col) {
      uint8_t b = read(rowOffset[y] + col);
      for (int bit = 0; bit < 8; ++bit) out[col * 8 + bit] = (b & (0x80 >> bit)) ? 15 : 0;
    }
  }
}

}  // namespace starduel
