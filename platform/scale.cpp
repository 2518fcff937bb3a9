#include "platform/scale.h"

#include <cstring>

namespace platform {

void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns) {
  if (width <= 0 || height <= 0) return;
  columns.resize(size_t(width));
  for (int x = 0; x < width; ++x) columns[size_t(x)] = x * frame.width() / width;
  int lastSource = -1;
  const uint32_t* lastRow = nullptr;
  for (int y = 0; y < height; ++y) {
    int source = y * frame.height() / height;
    uint32_t* row = out + size_t(y) * pitch;
    if (source == lastSource) {
      std::memcpy(row, lastRow, size_t(width) * 4);  // the same picture row again
      continue;
    }
    const uint8_t* in = frame.row(source);
    for (int x = 0; x < width; ++x) row[x] = colours[in[columns[size_t(x)]] & 15];
    lastSource = source;
    lastRow = row;
  }
}

}  // namespace platform
