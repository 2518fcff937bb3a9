/*
 * Renders a two-colour video memory into a framebuffer by expanding each byte into its eight
 * pixels through a table built on first use. ScreenRenderer keeps a copy of the bytes it last
 * rendered and renders again only when the memory differs from that copy.
 */
#include "platform/mono_video.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

// The eight pixels of each byte, bit 7 the leftmost, in colours 15 and 0.
using BytePixels = std::array<std::array<uint8_t, 8>, 256>;

const BytePixels& bytePixels() {
  static const BytePixels table = [] {
    BytePixels t{};
    for (int b = 0; b < 256; ++b)
      for (int bit = 0; bit < 8; ++bit) t[b][bit] = (b & (0x80 >> bit)) ? 15 : 0;
    return t;
  }();
  return table;
}

}  // namespace

void MonoVideoMemory::render(Framebuffer& frame) const {
  const BytePixels& pixelsOf = bytePixels();
  for (int y = 0; y < rows_ && y < frame.height(); ++y) {
    uint8_t* out = frame.row(y);
    const uint32_t start = rowStart(y);
    for (int col = 0; col < kBytesPerRow; ++col, out += 8) std::memcpy(out, pixelsOf[read(start + uint32_t(col))].data(), 8);
  }
}

bool ScreenRenderer::operator()(Framebuffer& frame) {
  // An empty copy means nothing has been rendered yet, so the first look renders; after that, one
  // comparison of the whole memory decides.
  if (!rendered_.empty() && rendered_ == video_.bytes()) return false;
  video_.render(frame);
  rendered_ = video_.bytes();
  return true;
}

}  // namespace platform
