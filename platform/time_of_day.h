// The PC clock's time of day: ticks of the timer's slowest rate (65 536 input
// clock periods, 18.2 Hz) since midnight.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace platform {

constexpr uint32_t timeOfDayTicks(long secondsSinceMidnight) {
  return uint32_t(double(secondsSinceMidnight) * double(kPitHz) / 65536.0);
}

// The local time of day now.
uint32_t localTimeOfDay();

}  // namespace platform
