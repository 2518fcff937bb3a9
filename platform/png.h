// Screenshots as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// Writes the picture with the standard palette's colours, in its own size,
// or `height` rows high (each the nearest picture row): the picture as the
// window shows it. The file is replaced only by a whole picture (a failed
// write leaves what was there); false when it cannot be written.
bool writePng(const std::string& path, const Framebuffer& frame, int height = 0);

// The picture as 0xRRGGBB pixels, for comparisons with screenshots read back.
std::vector<uint32_t> toRgb(const Framebuffer& frame);

}  // namespace platform
