// Nearest-neighbour scaling of a picture onto a 32-bit pixel buffer, as the
// window shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// Writes `frame` scaled to width x height pixels into `out` (rows `pitch`
// pixels apart), colour index i becoming colours[i]. `columns` is scratch
// space kept between calls. Only the rows that show picture rows `firstRow`
// to `lastRow` are written.
void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns, int firstRow = 0,
                  int lastRow = kMaxScreenHeight);

// The rows [first, end) of a picture scaled to `height` rows that show picture
// rows `firstRow` to `lastRow` of a picture `frameHeight` rows high.
struct ScaledRows {
  int first, end;
};
ScaledRows scaledRows(int frameHeight, int height, int firstRow, int lastRow);

}  // namespace platform
