// Reading PNG files back, for tests that compare a program's screenshots with
// the pictures they expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads a PNG file as 0xRRGGBB pixels, row by row.
bool readPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb);

}  // namespace platform
