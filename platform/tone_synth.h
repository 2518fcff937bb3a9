// Turns the speaker's stamped changes into audio samples. Each sample is the
// average of the square wave over its interval, so high tones do not alias and
// tones far above hearing fall silent; the phase runs on across frequency
// changes, so a new pitch starts without a click; a gentle high-pass takes out
// the direct current, as the speaker's coupling does, so a pushed-out cone is
// heard as a click.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/speaker.h"

namespace platform {

// The rate the audio output plays at.
inline constexpr int kAudioSampleRate = 48000;

class ToneSynth : public SpeakerSink {
 public:
  explicit ToneSynth(int sampleRate = kAudioSampleRate, double volume = 0.12);

  void speakerChanged(Counts at, const SpeakerState& state) override;

  // Renders the next `n` samples, applying each change at its own sample.
  void render(int16_t* out, size_t n);

  // The machine time of the next sample to render.
  Counts playhead() const;
  void setPlayhead(Counts at);
  // Pending changes, for the audio output to keep its lead over the program.
  Counts latestChange() const;
  bool idle() const;

  int sampleRate() const { return rate_; }
  // The loudness from the next sample on: 0 silent, 1 the full range.
  void setVolume(double volume);

 private:

  mutable std::mutex mutex_;
  std::deque<std::pair<Counts, SpeakerState>> pending_;
  SpeakerState state_;
  int rate_;
  double amplitude_;
  double samplePos_ = 0;  // playhead in samples since time 0
  double phase_ = 0;      // of the square wave, in cycles (0 .. 1)
  double lastIn_ = 0, lastOut_ = 0;
  double highPass_;
  Counts latest_ = 0;
};

}  // namespace platform
