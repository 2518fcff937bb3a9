// When each input event reaches the program: the key script's cursor and the
// keys it holds down, the demo a script plays in a window, the queue of live
// input from the host, and when a used-up script ends the session. It holds no
// device and no clock: the machine tells it the time and what the keyboard is
// doing, and delivers what it hands out.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/keyscript.h"

namespace platform {

// What the keyboard is doing when the schedule is asked: a scripted key may
// have to wait for the program to be ready for it.
struct KeyboardState {
  bool waitingForKey = false;  // the program waits in readKey or peekKey
  bool biosKeys = false;       // the BIOS key buffer holds a key
  bool biosFull = false;       // the BIOS key buffer is full
  bool scanHandler = false;    // the program takes scan codes with a handler of its own
};

class InputSchedule {
 public:
  // `scripted`: a used-up script ends the session. `endsAtKeyWait`: the program
  // reads keys one at a time (ProgramInfo::scriptEndsAtKeyWait). `inWindow`: a
  // script played in a window is a demo until the user presses a key.
  InputSchedule(Schedule script, bool scripted, bool endsAtKeyWait, bool inWindow);

  // Input from a host, at the virtual time it arrived but never before `now`.
  void post(InputEvent event, Counts now);

  // When the next event is due (never before `now`), or kNever.
  Counts nextAt(Counts now, const KeyboardState& keyboard) const;

  // The next event, taken out of the schedule. When it is the user's key that
  // ends a demo, `released` lists the keys the script held, in the order they
  // go up before it.
  struct Next {
    InputEvent event;
    std::vector<const KeyDef*> released;
  };
  Next take(const KeyboardState& keyboard);

  // When a used-up script ends the session (at or after `now`), or kNever: only
  // for a program whose script time runs on its own.
  Counts scriptEndAt(Counts now) const;
  // The script is used up and its time has passed at `now`.
  bool endedBy(Counts now) const;
  // A program that reads keys one at a time waits for a key that can never
  // come from the script or the host.
  bool usedUpAtKeyWait() const;

  bool demo() const { return demo_; }
  // Its events were recorded with their times: the session waits as the window did.
  bool timed() const { return script_.timed; }
  // Num Lock as the script's session started, if it says.
  std::optional<bool> numLockAtStart() const { return script_.numLock; }

 private:
  bool scriptLeft() const { return pos_ < script_.events.size(); }
  bool scriptBlocked(const KeyboardState& keyboard) const;
  // The user pressed a key during a demo: the script stops, the keys it held are returned.
  std::vector<const KeyDef*> endDemo();

  Schedule script_;
  bool scripted_;
  bool endsAtKeyWait_;
  bool demo_;
  size_t pos_ = 0;
  std::vector<const KeyDef*> held_;  // keys the script holds down, in the order pressed
  std::deque<InputEvent> live_;
};

}  // namespace platform
