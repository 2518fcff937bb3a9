// Time on the emulated PC is counted in periods of the timer chip's 1 193 182 Hz
// input clock, so tick rates derived from a divisor are exact.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

inline constexpr uint32_t kPitHz = 1193182;

// A point in time or a duration, in timer input clock periods.
using Counts = uint64_t;
inline constexpr Counts kNever = std::numeric_limits<Counts>::max();

// The length of one period of a timer programmed with `divisor` (0 counts as 65 536).
constexpr Counts divisorCounts(uint32_t divisor) { return divisor == 0 ? 65536 : divisor; }

constexpr Counts millisecondsToCounts(uint64_t ms) { return (ms * kPitHz + 500) / 1000; }
constexpr uint64_t countsToMilliseconds(Counts c) { return (c * 1000 + kPitHz / 2) / kPitHz; }
inline double countsToSeconds(Counts c) { return double(c) / kPitHz; }

}  // namespace platform
