/*
 * Expands the emulated one-bit video memory into framebuffer rows, eight pixels per byte, and
 * redraws only when the memory differs from the copy last drawn.
 */
#include "starduel/video.h"

#include <cstring>

#include "platform/mono_pixels.h"

namespace starduel {

void VideoMemory::render(platform::Framebuffer& frame) const {
  const platform::BytePixels& pixelsOf = platform::MonoBytePixels();
  for (int y = 0; y < kScreenHeight && y < frame.height(); ++y) {
    uint8_t* out = frame.row(y);
    for (int col = 0; col < kBytesPerRow; ++col, out += 8)
      std::memcpy(out, pixelsOf[read(rowOffset[y] + col)].data(), 8);
  }
}

bool ScreenRenderer::operator()(platform::Framebuffer& frame) {
  // While no copy is kept yet, the frame is rendered, so the first call draws.
  if (!rendered_.empty() && rendered_ == video_.bytes()) return false;
  video_.render(frame);
  rendered_ = video_.bytes();
  return true;
}

}  // namespace starduel
