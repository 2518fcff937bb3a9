#include "platform/input_schedule.h"

#include <algorithm>

namespace platform {

InputSchedule::InputSchedule(Schedule script, bool scripted, bool endsAtKeyWait, bool inWindow)
    : script_(std::move(script)),
      scripted_(scripted),
      endsAtKeyWait_(endsAtKeyWait),
      demo_(inWindow && scripted && !script_.events.empty()) {}

void InputSchedule::post(InputEvent event, Counts now) {
  event.at = std::max(event.at, now);
  live_.push_back(std::move(event));
}

bool InputSchedule::scriptBlocked(const KeyboardState& keyboard) const {
  // A program that reads keys one by one gets the next scripted event only when
  // it waits for a key with nothing left to read, so that a screenshot shows
  // what the keys before it led to.
  // A recorded event comes at its time, as it came from the window.
  const InputEvent& e = script_.events[pos_];
  if (e.timed) return false;
  if (endsAtKeyWait_) return !keyboard.waitingForKey || keyboard.biosKeys;
  // Otherwise the script types like a patient typist: while the BIOS buffer is
  // full and the program reads keys only through it, the next key waits.
  if (keyboard.scanHandler || !keyboard.biosFull) return false;
  return e.type == InputEvent::Type::Character || (e.type == InputEvent::Type::Key && e.down);
}

Counts InputSchedule::nextAt(Counts now, const KeyboardState& keyboard) const {
  Counts next = live_.empty() ? kNever : live_.front().at;
  if (scriptLeft() && !scriptBlocked(keyboard)) next = std::min(next, std::max(script_.events[pos_].at, now));
  return next;
}

InputSchedule::Next InputSchedule::take(const KeyboardState& keyboard) {
  Next next;
  InputEvent& e = next.event;
  const bool fromScript =
      scriptLeft() && !scriptBlocked(keyboard) && (live_.empty() || script_.events[pos_].at <= live_.front().at);
  if (fromScript) {
    e = script_.events[pos_++];
    if (e.type == InputEvent::Type::Key && e.key) {
      std::erase(held_, e.key);
      if (e.down) held_.push_back(e.key);
    }
    return next;
  }
  e = std::move(live_.front());
  live_.pop_front();
  const bool userKey = (e.type == InputEvent::Type::Key && e.down && e.key && e.key->kind != KeyKind::PrintScreen) ||
                       e.type == InputEvent::Type::Character;
  if (demo_ && userKey) next.released = endDemo();
  return next;
}

std::vector<const KeyDef*> InputSchedule::endDemo() {
  demo_ = false;
  scripted_ = false;
  pos_ = script_.events.size();
  // Keys the script holds go up before the user's key comes, the last pressed first.
  std::vector<const KeyDef*> released(held_.rbegin(), held_.rend());
  held_.clear();
  return released;
}

Counts InputSchedule::scriptEndAt(Counts now) const {
  if (!scripted_ || endsAtKeyWait_ || scriptLeft()) return kNever;
  return std::max(now, script_.end);
}

bool InputSchedule::endedBy(Counts now) const {
  return scripted_ && !endsAtKeyWait_ && !scriptLeft() && now >= script_.end;
}

bool InputSchedule::usedUpAtKeyWait() const { return scripted_ && endsAtKeyWait_ && !scriptLeft() && live_.empty(); }

}  // namespace platform
