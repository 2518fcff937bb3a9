// The PC speaker: timer channel 2 makes a square wave of 1 193 182 Hz / divisor,
// port 61h bit 0 gates the timer and bit 1 drives the speaker. A program either
// sets a frequency directly (sound/noSound) or works the divisor and the two
// bits. Every change is stamped with the machine's time and passed to a sink
// (the audio output), and every tone that stops is written to the trace.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace platform {

class Trace;

// What the speaker does from a moment on.
struct SpeakerState {
  double hz = 0;        // frequency of the timer's square wave
  bool gate = false;    // port 61h bit 0: the timer drives the speaker
  bool data = false;    // port 61h bit 1: speaker enabled (alone: the cone is pushed out)
  bool toneOn() const { return gate && data && hz > 0; }
};

class SpeakerSink {
 public:
  virtual ~SpeakerSink() = default;
  virtual void speakerChanged(Counts at, const SpeakerState& state) = 0;
};

// Port 61h's speaker bits: timer 2's gate and the speaker's data line.
inline constexpr uint8_t kSpeakerGate = 0x01, kSpeakerData = 0x02;

class Speaker {
 public:
  using Clock = std::function<Counts()>;
  Speaker(Clock clock, Trace* trace) : clock_(std::move(clock)), trace_(trace) {}

  void setSink(SpeakerSink* sink) { sink_ = sink; }

  // Timer channel 2's divisor (0 counts as 65 536).
  void setDivisor(uint32_t divisor);
  // Port 61h bits 0 and 1.
  void setPort61(uint8_t bits);
  uint8_t port61() const { return uint8_t((state_.gate ? kSpeakerGate : 0) | (state_.data ? kSpeakerData : 0)); }

  // A tone of exactly `hz` until noSound().
  void sound(double hz);
  void noSound();

  const SpeakerState& state() const { return state_; }
  // Writes the tone that is playing, if any, to the trace; called when the program ends.
  void finish();

 private:
  void update(const SpeakerState& next);

  Clock clock_;
  Trace* trace_;
  SpeakerSink* sink_ = nullptr;
  SpeakerState state_;
  double toneHz_ = 0;  // the tone being traced, 0 if none
  Counts toneStart_ = 0;
};

}  // namespace platform
