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

bool scaledDown(const Framebuffer& frame, int width, int height) {
  return width < frame.width() || height < frame.height();
}

namespace {

// Each window pixel the mean colour of the picture pixels it covers (every
// picture pixel counts for some window pixel, so thin strokes stay visible).
void averagePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                    const uint32_t colours[16]) {
  const int fw = frame.width(), fh = frame.height();
  for (int y = 0; y < height; ++y) {
    const int y0 = int(int64_t(y) * fh / height), y1 = std::max(y0 + 1, int((int64_t(y + 1) * fh + height - 1) / height));
    uint32_t* row = out + size_t(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const int x0 = int(int64_t(x) * fw / width), x1 = std::max(x0 + 1, int((int64_t(x + 1) * fw + width - 1) / width));
      // A mean of each of the four bytes, whatever order the window keeps
      // its red, green, blue and alpha in.
      uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = y0; sy < y1 && sy < fh; ++sy)
        for (int sx = x0; sx < x1 && sx < fw; ++sx) {
          const uint32_t c = colours[frame.at(sx, sy) & 15];
          for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
          ++n;
        }
      uint32_t mean = 0;
      for (int k = 0; k < 4 && n; ++k) mean |= (sum[k] / n) << (8 * k);
      row[x] = mean;
    }
  }
}

}  // namespace

void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns, int firstRow, int lastRow) {
  if (width <= 0 || height <= 0) return;
  if (scaledDown(frame, width, height)) return averagePicture(frame, out, pitch, width, height, colours);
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
