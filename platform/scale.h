// Scaling of a picture onto a 32-bit pixel buffer, as the window shows it:
// nearest-neighbour when the window is at least as large as the picture, by
// area averaging when it is smaller, so that no column or row is dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// Writes `frame` scaled to width x height pixels into `out` (rows `pitch`
// pixels apart), colour index i becoming colours[i]. `columns` is scratch
// space kept between calls. Only the rows that show picture rows `firstRow`
// to `lastRow` are written (all of them when the picture is made smaller).
void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns, int firstRow = 0,
                  int lastRow = kMaxScreenHeight);

// The rows [first, end) of a picture scaled to `height` rows that show picture
// rows `firstRow` to `lastRow` of a picture `frameHeight` rows high.
struct ScaledRows {
  int first, end;
};
ScaledRows scaledRows(int frameHeight, int height, int firstRow, int lastRow);

// True when a picture is drawn smaller than it is in either direction.
bool scaledDown(const Framebuffer& frame, int width, int height);

// The height of the picture as the window shows it, for a screenshot: 4:3
// with square pixels at the mode's own width (540 for 720 x 348).
inline int heightAsSeen(const Framebuffer& frame) { return frame.width() * 3 / 4; }

}  // namespace platform
