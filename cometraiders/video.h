// The 16 KB video memory of the 640 x 200 two-colour mode: 200 rows of 80
// bytes, one bit a pixel (bit 7 leftmost). Even rows lie from offset 0000h, odd
// rows from 2000h. A screen address names the byte of a pixel row and a byte
// column; the memory repeats every 4000h bytes, as the adapter's does.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mono_video.h"

namespace cometraiders {

inline constexpr int kScreenWidth = 640, kScreenHeight = 200;
inline constexpr int kBytesPerRow = 80;
inline constexpr uint16_t kOddBank = 0x2000;
inline constexpr uint16_t kVideoSize = 0x4000;

class VideoMemory : public platform::MonoVideoMemory {
 public:
  VideoMemory() : MonoVideoMemory(kVideoSize, 2, kScreenHeight) {}
};

constexpr uint16_t ScreenAddress(int y, int x) {
  return uint16_t((y % 2) * kOddBank + (y / 2) * kBytesPerRow + x);
}
constexpr int RowOf(uint16_t address) {
  return 2 * ((address & 0x1FFF) / kBytesPerRow) + ((address & kOddBank) ? 1 : 0);
}
constexpr int ColumnOf(uint16_t address) { return (address & 0x1FFF) % kBytesPerRow; }

// The address one pixel row lower / higher, crossing between the banks.
constexpr uint16_t RowDown(uint16_t address) {
  uint16_t a = address ^ kOddBank;
  return (a & kOddBank) ? a : uint16_t(a + kBytesPerRow);
}
constexpr uint16_t RowUp(uint16_t address) {
  uint16_t a = address ^ kOddBank;
  return (a & kOddBank) ? uint16_t(a - kBytesPerRow) : a;
}

inline uint8_t& VideoByte(VideoMemory& video, uint16_t address) { return video[address]; }
inline uint8_t VideoByte(const VideoMemory& video, uint16_t address) { return video[address]; }

inline void ClearScreen(VideoMemory& video) { video.fill(0); }

using platform::ScreenRenderer;

}  // namespace cometraiders
