/*
 * Turns the packed one-bit video memory into framebuffer pixels, expanding each byte to eight
 * through a lookup table; the renderer keeps a copy of what it last drew.
 */
#include "cometraiders/video.h"

#include <cstring>

#include "platform/mono_pixels.h"

namespace cometraiders {

void ClearScreen(VideoMemory& video) { video.fill(0); }

void RenderScreen(const VideoMemory& video, platform::Framebuffer& frame) {
  const platform::BytePixels& pixelsOf = platform::MonoBytePixels();
  for (int y = 0; y < kScreenHeight; ++y) {
    uint8_t* pixels = frame.row(y);
    const uint16_t address = ScreenAddress(y, 0);
    for (int x = 0; x < kBytesPerRow; ++x, pixels += 8) std::memcpy(pixels, pixelsOf[video[address + x]].data(), 8);
  }
}

bool ScreenRenderer::operator()(platform::Framebuffer& frame) {
  // Nothing changed since the last draw: report no new frame.
  if (valid_ && rendered_ == video_) return false;
  RenderScreen(video_, frame);
  rendered_ = video_;
  valid_ = true;
  return true;
}

}  // namespace cometraiders
