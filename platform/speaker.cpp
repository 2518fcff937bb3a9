/*
 * Tracks the speaker's pitch and its gate and data bits, funnelling every change through update,
 * which notes the finished tone in the trace and tells the sink.
 */
#include "platform/speaker.h"

#include <cmath>

#include "platform/trace.h"

namespace platform {

void Speaker::setDivisor(uint32_t divisor) {
  SpeakerState next = state_;
  next.hz = double(kPitHz) / double(divisorCounts(divisor));
  update(next);
}

void Speaker::setPort61(uint8_t bits) {
  SpeakerState next = state_;
  next.gate = bits & 1;
  next.data = bits & 2;
  update(next);
}

// Starts from a default state rather than the current one, setting the pitch and both bits at
// once.
void Speaker::sound(double hz) {
  SpeakerState next;
  next.hz = hz;
  next.gate = next.data = true;
  update(next);
}

void Speaker::noSound() {
  SpeakerState next = state_;
  next.gate = next.data = false;
  update(next);
}

void Speaker::update(const SpeakerState& next) {
  // Repeated identical writes return here, so the sink hears only real changes and the clock is
  // not read.
  if (next.hz == state_.hz && next.gate == state_.gate && next.data == state_.data) return;
  Counts now = clock_();
  double heard = next.toneOn() ? next.hz : 0;
  // A tone is traced when what is heard changes, as its rounded frequency and the milliseconds
  // since it began; silence is never traced.
  if (heard != toneHz_) {
    if (toneHz_ > 0 && trace_)
      trace_->tone(std::lround(toneHz_), long(countsToMilliseconds(now - toneStart_)));
    toneHz_ = heard;
    toneStart_ = now;
  }
  state_ = next;
  if (sink_) sink_->speakerChanged(now, state_);
}

void Speaker::finish() {
  if (toneHz_ > 0 && trace_)
    trace_->tone(std::lround(toneHz_), long(countsToMilliseconds(clock_() - toneStart_)));
  toneHz_ = 0;
}

}  // namespace platform
