// Nearest-neighbour scaling of a picture onto a 32-bit pixel buffer, as the
// window shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// Writes `frame` scaled to width x height pixels into `out` (rows `pitch`
// pixels apart), colour index i becoming colours[i]. `columns` is scratch
// space kept between calls.
void scalePicture(const Framebuffer& frame, uint32_t* out, int pitch, int width, int height,
                  const uint32_t colours[16], std::vector<int>& columns);

}  // namespace platform
