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

// The picture's pixels as RGB bytes, `height` rows high as writePng takes it.
std::vector<uint8_t> pictureRgb(const Framebuffer& frame, int height = 0);

// A whole PNG file of `width` x `height` RGB pixels whose image data is
// stored, not compressed: for a build without zlib (the browser's).
std::vector<uint8_t> encodeStoredPng(int width, int height, const std::vector<uint8_t>& rgb);

// The picture as 0xRRGGBB pixels, for comparisons with screenshots read back.
std::vector<uint32_t> toRgb(const Framebuffer& frame);

}  // namespace platform
