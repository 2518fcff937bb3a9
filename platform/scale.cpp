#include "platform/scale.h"

#include <algorithm>
#include <cstring>

namespace platform {

ScaledRows scaledRows(int frameHeight, int height, int firstRow, int lastRow) {
  if (frameHeight <= 0) return {0, 0};
  // Row y shows picture row y * frameHeight / height (rounded down).
  auto firstShowing = [&](int64_t row) { return int((row * height + frameHeight - 1) / frameHeight); };
  return {firstShowing(firstRow), std::min(height, firstShowing(int64_t(lastRow) + 1))};
}

void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns, int firstRow, int lastRow) {
  if (width <= 0 || height <= 0) return;
  columns.resize(size_t(width));
  for (int x = 0; x < width; ++x) columns[size_t(x)] = x * frame.width() / width;
  int lastSource = -1;
  const uint32_t* previousRow = nullptr;
  const ScaledRows rows = scaledRows(frame.height(), height, std::max(0, firstRow), std::min(lastRow, frame.height() - 1));
  for (int y = rows.first; y < rows.end; ++y) {
    int source = y * frame.height() / height;
    uint32_t* row = out + size_t(y) * pitch;
    if (source == lastSource) {
      std::memcpy(row, previousRow, size_t(width) * 4);  // the same picture row again
      continue;
    }
    const uint8_t* in = frame.row(source);
    for (int x = 0; x < width; ++x) row[x] = colours[in[columns[size_t(x)]] & 15];
    lastSource = source;
    previousRow = row;
  }
}

}  // namespace platform
