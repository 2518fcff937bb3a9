// The flying saucer: launched now and then along the top, worth 200 to 900
// points.
#pragma once

#include "cometraiders/raiders.h"

namespace cometraiders {

inline constexpr uint8_t kSaucerRow = 16;

// Counts the launch down (every second pass) while no saucer is out.
void LaunchSaucer(Raiders& g);
void StepSaucer(Raiders& g);
void HitSaucer(Raiders& g);

}  // namespace cometraiders
