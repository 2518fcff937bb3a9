// Keeps a program's virtual time in step with the wall clock in a window: a
// program that gets ahead sleeps, one far behind carries on from the present,
// input is stamped with the virtual time it arrives at, and a wait for input
// blocks no longer than its deadline. The clock is passed in, so tests can run
// it by hand.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/clock.h"

namespace platform {

class Pacer {
 public:
  using WallClock = std::chrono::steady_clock;
  using WallTime = WallClock::time_point;
  // Read on the program's thread and on the audio thread.
  using ClockSource = std::function<WallTime()>;

  // A program behind the wall clock by more than this carries on from the
  // present instead of racing through the backlog (a slow machine, a debugger).
  static constexpr auto kCatchUpLimit = std::chrono::milliseconds(250);
  // A program ahead of the wall clock by less than this runs on; by more, it
  // sleeps until the clock catches up. Sleeping in slices of a few milliseconds
  // keeps a game's thousands of passes a second from waking the process each time.
  static constexpr auto kSleepSlice = std::chrono::milliseconds(10);
  // The longest single sleep of a program that is ahead, so that it looks at
  // its input and picture again in between.
  static constexpr auto kLongestSleep = std::chrono::milliseconds(20);
  // How often input is fetched while the program runs ahead without sleeping.
  static constexpr auto kPumpInterval = std::chrono::milliseconds(2);
  // The picture is looked at once a display frame (60 Hz), on a steady beat:
  // a look a little late does not put the next one off; one more than half a
  // frame late starts the beat again.
  static constexpr auto kFrameInterval = std::chrono::microseconds(16667);
  // A wait for input without a deadline wakes this often while sound plays, to
  // see to the audio output.
  static constexpr int kAudioWakeMs = 200;
  // An event wait that blocks until an event comes.
  static constexpr int kUntilEvent = -1;

  explicit Pacer(ClockSource now = [] { return WallClock::now(); });

  // Virtual time 0 is now.
  void start();

  // The wall time virtual time `t` is due at, and the virtual time of a wall time.
  WallTime wallOf(Counts t) const;
  Counts virtualOf(WallTime wall) const;  // never below 0
  Counts virtualNow() const { return virtualOf(now_()); }

  // One look at the clock for a running program that is at `programTime`.
  struct Step {
    bool pumpDue = false;  // input should be fetched now
    // How long to sleep (waking for input) before looking again; zero: run on.
    // A sleep ends by the next display frame, so that what the program drew
    // before it is shown on time.
    std::chrono::milliseconds sleep{0};
    // The picture should be looked at now: a frame is due and the program has
    // run as far ahead as it may (it is about to sleep), is not ahead of the
    // clock at all, or has kept the frame waiting a slice.
    bool look = false;
  };
  Step step(Counts programTime);
  // Input was fetched now.
  void pumped();

  WallTime now() const { return now_(); }
  // Whether a display frame has passed since the picture was last looked at
  // (at `now`), and the look taken at `now`.
  bool frameDue(WallTime now) const { return now >= nextFrame_; }
  // When the picture is next due to be looked at.
  WallTime nextFrame() const { return nextFrame_; }
  void looked(WallTime now);

  // The virtual time input arriving now is stamped with: never at the moment
  // the program is at, since a service point that has already ended there
  // would not see it (and a replay must not either).
  Counts inputTime(Counts programTime) const;
  // The virtual time a wait for input ends at when the input is there: the
  // present, never before the program's own time.
  Counts inputArrived(Counts programTime) const;
  // How long one event wait of a program waiting for input until `deadline`
  // (kNever: none) may block, in milliseconds or kUntilEvent; nothing once the
  // deadline has come.
  std::optional<int> eventTimeoutMs(Counts deadline, bool audioOpen) const;

 private:
  ClockSource now_;
  // Virtual time `anchorVirt_` happened at wall time `anchorWall_`; read by the audio thread too.
  mutable std::mutex anchorMutex_;
  WallTime anchorWall_{};
  Counts anchorVirt_ = 0;
  WallTime lastPump_{};
  WallTime nextFrame_{};  // when the picture is next looked at
};

}  // namespace platform
