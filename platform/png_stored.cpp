/*
 * Builds a whole PNG without a compressor: a signature, an IHDR chunk, one IDAT chunk holding the
 * rows as stored (uncompressed) deflate blocks inside a zlib stream, and an empty IEND chunk.
 * putChunk frames every chunk with its big-endian length and a CRC taken from a table built once,
 * and storedZlib wraps the rows after each has been given its filter byte.
 */
#include <algorithm>
#include <array>

#include "platform/png.h"

namespace platform {

namespace {

// Built on the first call; a function-local static is initialised once even with several threads.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  putBigEndian(out, uint32_t(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uint32_t crc = 0xFFFFFFFFu;
  // The CRC covers type and data but not the length, starting from all ones and inverted when
  // written.
  for (size_t i = typeAt; i < out.size(); ++i) crc = crcTable()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
  putBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks (at most 65 535 bytes each).
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t pos = 0;
  do {
    // 100 000 bytes make blocks of 65 535 and 34 465, only the second marked last; empty input
    // still makes one empty final block, since the loop body runs once.
    const size_t n = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    // A block header: the final flag with the stored block type, then the length little-endian and
    // its complement.
    out.push_back(last ? 1 : 0);
    out.push_back(uint8_t(n));
    out.push_back(uint8_t(n >> 8));
    out.push_back(uint8_t(~n));
    out.push_back(uint8_t(~n >> 8));
    out.insert(out.end(), raw.begin() + std::ptrdiff_t(pos), raw.begin() + std::ptrdiff_t(pos + n));
    pos += n;
  } while (pos < raw.size());
  // The Adler-32 checksum of the uncompressed bytes, written big-endian after the last block.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<uint8_t> encodeStoredPng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, uint32_t(width));
  putBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, not interlaced
  putChunk(out, "IHDR", header);
  // Each row starts with its filter type, 0: none.
  const size_t rowBytes = size_t(width) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + std::ptrdiff_t(size_t(y) * rowBytes),
               rgb.begin() + std::ptrdiff_t(size_t(y + 1) * rowBytes));
  }
  putChunk(out, "IDAT", storedZlib(raw));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace platform
