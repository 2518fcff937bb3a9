/*
 * Reads the wall clock as local time and converts its seconds since midnight to clock ticks.
 */
#include "platform/time_of_day.h"

#include <ctime>

namespace platform {

uint32_t localTimeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return timeOfDayTicks(local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
}

}  // namespace platform
