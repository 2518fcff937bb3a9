#include "platform/pacer.h"

#include <algorithm>

namespace platform {

Pacer::Pacer(ClockSource now) : now_(std::move(now)) {}

void Pacer::start() {
  std::lock_guard lock(anchorMutex_);
  anchorWall_ = now_();
  anchorVirt_ = 0;
}

Pacer::WallTime Pacer::wallOf(Counts t) const {
  std::lock_guard lock(anchorMutex_);
  double seconds = (double(t) - double(anchorVirt_)) / kPitHz;
  return anchorWall_ + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds));
}

Counts Pacer::virtualOf(WallTime wall) const {
  std::lock_guard lock(anchorMutex_);
  double seconds = std::chrono::duration<double>(wall - anchorWall_).count();
  double t = double(anchorVirt_) + seconds * kPitHz;
  return t <= 0 ? 0 : Counts(t);
}

Pacer::Step Pacer::step(Counts programTime) {
  const WallTime now = now_();
  WallTime target = wallOf(programTime);
  if (now - target > kCatchUpLimit) {
    std::lock_guard lock(anchorMutex_);
    anchorWall_ = now;
    anchorVirt_ = programTime;
    target = now;
  }
  Step step;
  step.pumpDue = now - lastPump_ > kPumpInterval;
  const auto ahead = target - now;
  if (ahead >= kSleepSlice) {
    // A frame due now is looked at before the sleep; the sleep ends at the
    // next one at the latest, rounded up so as not to wake just before it.
    const auto untilFrame = frameDue(now) ? kFrameInterval : nextFrame_ - now;
    const auto frameCap = std::chrono::ceil<std::chrono::milliseconds>(untilFrame);
    step.sleep = std::min({std::chrono::duration_cast<std::chrono::milliseconds>(ahead), kLongestSleep, frameCap});
  }
  step.look = frameDue(now) && (step.sleep.count() > 0 || ahead <= WallClock::duration::zero() ||
                                now - nextFrame_ >= kSleepSlice);
  return step;
}

void Pacer::looked(WallTime now) {
  if (now < nextFrame_) return;  // an extra look between two frames keeps the beat
  nextFrame_ += kFrameInterval;
  // A look more than half a frame late (a busy machine, a wait for a key)
  // starts the beat again from now rather than following it with another.
  if (nextFrame_ < now + kFrameInterval / 2) nextFrame_ = now + kFrameInterval;
}

void Pacer::pumped() { lastPump_ = now_(); }

Counts Pacer::inputTime(Counts programTime) const { return std::max(virtualNow(), programTime + 1); }

Counts Pacer::inputArrived(Counts programTime) const { return std::max(programTime, virtualNow()); }

std::optional<int> Pacer::eventTimeoutMs(Counts deadline, bool audioOpen) const {
  if (deadline == kNever) return audioOpen ? kAudioWakeMs : kUntilEvent;
  const auto left = wallOf(deadline) - now_();
  if (left <= std::chrono::milliseconds(0)) return std::nullopt;
  return int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1;
}

}  // namespace platform
