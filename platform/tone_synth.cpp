#include "platform/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Above this a square wave is only heard as the speaker's silence.
constexpr double kHighestAudible = 20000;

// Time within a cycle during which a square wave starting high at 0 is high, up to `x` cycles.
double highTime(double x) {
  double whole = std::floor(x);
  return whole * 0.5 + std::min(x - whole, 0.5);
}
}  // namespace

ToneSynth::ToneSynth(int sampleRate, double volume) : rate_(sampleRate), amplitude_(volume * 32767) {
  const double cutoffHz = 15;
  double rc = 1 / (2 * M_PI * cutoffHz);
  highPass_ = rc / (rc + 1.0 / rate_);
}

void ToneSynth::speakerChanged(Counts at, const SpeakerState& state) {
  std::lock_guard lock(mutex_);
  pending_.emplace_back(at, state);
  latest_ = std::max(latest_, at);
}

Counts ToneSynth::playhead() const {
  std::lock_guard lock(mutex_);
  return Counts(samplePos_ * kPitHz / rate_);
}

void ToneSynth::setPlayhead(Counts at) {
  std::lock_guard lock(mutex_);
  samplePos_ = double(at) * rate_ / kPitHz;
}

Counts ToneSynth::latestChange() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

bool ToneSynth::idle() const {
  std::lock_guard lock(mutex_);
  return pending_.empty() && !state_.data;
}

void ToneSynth::render(int16_t* out, size_t n) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < n; ++i) {
    double sampleEnd = samplePos_ + 1;
    // a change takes effect at the sample nearest to its moment
    while (!pending_.empty() && double(pending_.front().first) * rate_ / kPitHz < samplePos_ + 0.5) {
      state_ = pending_.front().second;
      pending_.pop_front();
    }
    double in = 0;
    if (state_.toneOn() && state_.hz < kHighestAudible) {
      double step = state_.hz / rate_;  // cycles per sample
      double high = highTime(phase_ + step) - highTime(phase_);
      in = (2 * high - step) / step;
      phase_ += step;
      phase_ -= std::floor(phase_);
    } else if (state_.data && !state_.gate) {
      in = 1;
    }
    double y = highPass_ * (lastOut_ + in - lastIn_);
    lastIn_ = in;
    lastOut_ = y;
    out[i] = int16_t(std::clamp(y * amplitude_, -32767.0, 32767.0));
    samplePos_ = sampleEnd;
  }
}

void ToneSynth::setVolume(double volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  amplitude_ = volume * 32767;
}

}  // namespace platform
