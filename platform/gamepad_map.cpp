/*
 * Maps controller buttons, sticks and triggers to key-name events. Bindings are plain vectors
 * searched in order: withChanges lays changes over them and padBindingProblems checks them.
 * PadTranslator keeps a list of the controls that are down. Every change passes through set, which
 * ignores repeats, updates that list and emits a key event only for a bound control.
 */
#include "platform/gamepad_map.h"

#include "platform/keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// The table serves both lookup directions, so a name given here is both printed and accepted.
constexpr std::array<std::pair<PadControl, const char*>, 14> kNames{{
    {PadControl::A, "a"}, {PadControl::B, "b"}, {PadControl::X, "x"}, {PadControl::Y, "y"},
    {PadControl::Back, "back"}, {PadControl::Start, "start"}, {PadControl::LeftShoulder, "lb"},
    {PadControl::RightShoulder, "rb"}, {PadControl::LeftTrigger, "lt"}, {PadControl::RightTrigger, "rt"},
    {PadControl::Up, "up"}, {PadControl::Down, "down"}, {PadControl::Left, "left"}, {PadControl::Right, "right"},
}};

// Pushed past half-way presses; back under a third lets go.
constexpr int kPress = 16384, kRelease = 10923;

}  // namespace

const char* padControlName(PadControl control) {
  for (const auto& [c, name] : kNames)
    if (c == control) return name;
  // A control that is not in the table gives "".
  return "";
}

std::optional<PadControl> padControlByName(std::string_view name) {
  for (const auto& [c, n] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

const PadBinding* findBinding(const PadBindings& bindings, int pad, PadControl control) {
  for (const PadBinding& b : bindings)
    if (b.pad == pad && b.control == control) return &b;
  return nullptr;
}

// Changes are applied in order, so when changes holds the same pad and control twice, the later
// key wins. A pair not yet bound is appended.
PadBindings withChanges(PadBindings bindings, const PadBindings& changes) {
  for (const PadBinding& change : changes) {
    auto same = std::find_if(bindings.begin(), bindings.end(),
                             [&](const PadBinding& b) { return b.pad == change.pad && b.control == change.control; });
    if (same != bindings.end()) same->key = change.key;
    else bindings.push_back(change);
  }
  return bindings;
}

std::string padBindingProblems(const PadBindings& bindings) {
  std::string problems;
  for (size_t i = 0; i < bindings.size(); ++i) {
    const PadBinding& b = bindings[i];
    // For example "pad1.a".
    const std::string name = "pad" + std::to_string(b.pad) + "." + padControlName(b.control);
    if (b.pad != 1 && b.pad != 2) problems += name + ": no such pad\n";
    if (!findKey(b.key)) problems += name + ": no key is called \"" + b.key + "\"\n";
    // Each binding is compared with every earlier one, so three bindings of one control give three
    // "bound twice" lines (1 + 2).
    for (size_t j = 0; j < i; ++j)
      if (bindings[j].pad == b.pad && bindings[j].control == b.control) problems += name + ": bound twice\n";
  }
  return problems;
}

bool PadTranslator::held(int pad, PadControl control) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.control == control; });
}

void PadTranslator::set(int pad, PadControl control, bool pressed, std::vector<PadKey>& out) {
  // A press of a control already held, or a release of one not held, emits nothing.
  if (pressed == held(pad, control)) return;
  if (pressed) held_.push_back({pad, control});
  else held_.erase(std::remove_if(held_.begin(), held_.end(),
                                  [&](const Held& h) { return h.pad == pad && h.control == control; }),
                   held_.end());
  // An unbound control is still tracked as held but produces no key.
  if (const PadBinding* b = findBinding(bindings_, pad, control)) out.push_back({b->key, pressed});
}

void PadTranslator::button(int pad, PadControl control, bool pressed, std::vector<PadKey>& out) {
  set(pad, control, pressed, out);
}

void PadTranslator::axis(int pad, int axis, int value, std::vector<PadKey>& out) {
  auto direction = [&](PadControl control, int push) {
    // The threshold depends on whether the control is held. A push of 20000 presses (over 16384);
    // 12000 keeps it held (over 10923); 10000 lets go.
    const bool on = held(pad, control) ? push > kRelease : push > kPress;
    set(pad, control, on, out);
  };
  switch (axis) {
    // The value is negated for Left, so -20000 pushes Left at 20000 and leaves Right off. Negating
    // -32768 still fits in an int.
    case 0: direction(PadControl::Left, -value); direction(PadControl::Right, value); break;
    case 1: direction(PadControl::Up, -value); direction(PadControl::Down, value); break;
    // A trigger only presses on positive values.
    case 2: direction(PadControl::LeftTrigger, value); break;
    case 3: direction(PadControl::RightTrigger, value); break;
    default: break;
  }
}

void PadTranslator::removed(int pad, std::vector<PadKey>& out) {
  // The held controls are copied first because set erases entries from held_, which would
  // invalidate a loop over held_ itself.
  std::vector<Held> let;
  for (const Held& h : held_)
    if (h.pad == pad) let.push_back(h);
  for (const Held& h : let) set(h.pad, h.control, false, out);
}

}  // namespace platform
