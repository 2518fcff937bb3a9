// Key storms: long headless runs of a program fed with random keys from a
// seeded generator, while a watcher checks the program's state at every moment
// virtual time moves. The keys are written down as a key script, so that a
// run can be replayed by the real program (`--headless --keys FILE --seed N`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/machine.h"

namespace platform::storm {

// A small, fast generator (splitmix64): the whole storm follows from its seed.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1
  uint32_t below(uint32_t n) { return n ? uint32_t(next() % n) : 0; }
  // True once in `n` times.
  bool oneIn(uint32_t n) { return below(n) == 0; }
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  uint64_t state_;
};

// A headless host that lets a watcher look at the machine whenever virtual
// time moves: before each timer tick and input event, and at the end of each
// span of time the program lets pass.
class WatchingHost : public Host {
 public:
  std::function<void(Machine&)> onSync;
  void sync(Machine& m) override {
    if (onSync) onSync(m);
  }
};

// Presses and releases keys on a running machine, at the current moment, and
// writes them down as a key script. The moments must fall on the program's
// timer ticks, in which the script counts `wait`.
class KeyRecorder {
 public:
  explicit KeyRecorder(Counts tickLength) : tickLength_(tickLength) {}

  void down(Machine& m, const char* name) { post(m, name, true); }
  void up(Machine& m, const char* name) { post(m, name, false); }
  bool held(const char* name) const {
    const KeyDef* k = findKey(name);
    for (const KeyDef* h : held_)
      if (h == k) return true;
    return false;
  }
  const std::vector<const KeyDef*>& heldKeys() const { return held_; }
  void releaseAll(Machine& m) {
    while (!held_.empty()) post(m, held_.back()->name, false);
  }
  size_t events() const { return events_; }
  // False when a key came between two ticks, where the script cannot put it.
  bool onTicks() const { return onTicks_; }
  // The script so far; `tail` is appended (for example a final wait).
  std::string script(const std::string& tail = "") const { return text_ + tail; }

 private:
  void post(Machine& m, const char* name, bool isDown) {
    const KeyDef* key = findKey(name);
    if (!key) return;
    if (m.now() > written_) {
      const Counts ticks = (m.now() - written_) / tickLength_;
      if (ticks) text_ += "wait " + std::to_string(ticks) + "\n";
      written_ += ticks * tickLength_;
      if (written_ != m.now()) onTicks_ = false;
    }
    text_ += std::string(isDown ? "down " : "up ") + key->name + "\n";
    InputEvent e;
    e.at = m.now();
    e.type = InputEvent::Type::Key;
    e.key = key;
    e.down = isDown;
    m.postInput(e);
    ++events_;
    std::erase(held_, key);
    if (isDown) held_.push_back(key);
  }

  Counts tickLength_;
  Counts written_ = 0;
  std::string text_;
  std::vector<const KeyDef*> held_;
  size_t events_ = 0;
  bool onTicks_ = true;
};

}  // namespace platform::storm
