#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/png.h"
#include "platform/recorder.h"
#include "platform/scale.h"

namespace platform {

Counts Host::waitForInput(Machine&, Counts deadline) { return deadline; }

namespace {
// Sets a flag for a scope: cleared when it returns or unwinds.
struct FlagScope {
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  bool& flag_;
};
}  // namespace

Machine::Machine(const ProgramInfo& info, MachineOptions options, Host& host)
    : info_(info),
      options_(std::move(options)),
      host_(host),
      text_(&trace_),
      speaker_([this] { return now_; }, &trace_) {
  if (options_.adapter.empty() && !info_.adapters.empty()) options_.adapter = info_.adapters.front();
  clock_ = options_.clock.value_or(options_.seed);
  if (options_.script.numLock) mods_.numLock = *options_.script.numLock;
  demo_ = host_.realTime() && options_.scripted && !options_.script.events.empty();
}

// --- time ------------------------------------------------------------------

void Machine::advanceTo(Counts when) {
  if (inHandler_) return;  // a handler cannot wait; time stands still inside it
  for (;;) {
    Counts tick = nextTickAt();
    Counts input = nextInputAt();
    Counts next = std::min(tick, input);
    if (next > when) break;
    now_ = std::max(now_, next);
    if (!catchingUp_) host_.sync(*this);
    if (tick <= input) {
      nextTick_ += tickPeriod_;
      ++ticks_;
      if (tickHandler_) {
        FlagScope scope(inHandler_);
        tickHandler_();
      }
    } else {
      dispatchNextInput();
    }
    checkScriptEnd();
  }
  now_ = std::max(now_, when);
  if (!catchingUp_) host_.sync(*this);
  checkScriptEnd();
}

uint32_t Machine::timeOfDayTicks() const {
  return clock_ + uint32_t(now_ / 65536);
}

void Machine::setTimer(uint32_t divisor, std::function<void()> handler, bool quiet) {
  tickHandler_ = std::move(handler);
  quietTicks_ = quiet && tickHandler_;
  tickPeriod_ = divisor ? divisorCounts(divisor) : 0;
  nextTick_ = now_ + tickPeriod_;
}

void Machine::waitTick() {
  if (!tickPeriod_) return;
  uint64_t before = ticks_;
  while (ticks_ == before) {
    if (host_.realTime()) {
      Counts woke = host_.waitForInput(*this, nextTickAt());
      advanceTo(std::min(woke, nextTickAt()));
    } else {
      advanceTo(nextTickAt());
    }
  }
}

void Machine::waitInput() {
  if (!waitsLikeWindow() || !quietTicks_ || !tickPeriod_) {
    waitTick();
    return;
  }
  waitInHost(std::min(nextInputAt(), scriptEndAt()));
}

void Machine::waitInHost(Counts deadline) {
  if (!host_.realTime() && deadline == kNever) exit(kExitScriptUsedUp);  // nothing can ever arrive
  Counts woke = std::min(std::max(host_.waitForInput(*this, deadline), now_), deadline);
  // The wait ends at the input that ended it, not at the moment the host
  // noticed it: what follows does not depend on when the host woke.
  if (Counts input = nextInputAt(); input != kNever) woke = std::clamp(input, now_, deadline);
  if (!quietTicks_) {
    advanceTo(woke);
    return;
  }
  // The ticks of the wait run now, in order with the input that ended it; the
  // host, which kept the picture, is synced once at the end.
  {
    FlagScope scope(catchingUp_);
    advanceTo(woke);
  }
  host_.sync(*this);
}

Counts Machine::scriptEndAt() const {
  if (!options_.scripted || info_.scriptEndsAtKeyWait || scriptPos_ < options_.script.events.size()) return kNever;
  return std::max(now_, options_.script.end);
}

// --- input -----------------------------------------------------------------

void Machine::postInput(InputEvent event) {
  event.at = std::max(event.at, now_);
  live_.push_back(std::move(event));
}

bool Machine::inputPending() const { return nextInputAt() != kNever; }

bool Machine::scriptBlocked() const {
  // A program that reads keys one by one gets the next scripted event only when
  // it waits for a key with nothing left to read, so that a screenshot shows
  // what the keys before it led to.
  // A recorded event comes at its time, as it came from the window.
  const InputEvent& e = options_.script.events[scriptPos_];
  if (e.timed) return false;
  if (info_.scriptEndsAtKeyWait) return !waitingForKey_ || !biosBuffer_.empty();
  // Otherwise the script types like a patient typist: while the BIOS buffer is
  // full and the program reads keys only through it, the next key waits.
  if (scanHandler_ || biosBuffer_.size() < kBiosBufferSize) return false;
  return e.type == InputEvent::Type::Character || (e.type == InputEvent::Type::Key && e.down);
}

Counts Machine::nextInputAt() const {
  Counts next = live_.empty() ? kNever : live_.front().at;
  if (scriptPos_ < options_.script.events.size() && !scriptBlocked())
    next = std::min(next, std::max(options_.script.events[scriptPos_].at, now_));
  return next;
}

void Machine::dispatchNextInput() {
  InputEvent e;
  bool fromScript = scriptPos_ < options_.script.events.size() && !scriptBlocked() &&
                    (live_.empty() || options_.script.events[scriptPos_].at <= live_.front().at);
  if (fromScript) {
    e = options_.script.events[scriptPos_++];
  } else {
    e = std::move(live_.front());
    live_.pop_front();
    const bool userKey = (e.type == InputEvent::Type::Key && e.down && e.key && e.key->kind != KeyKind::PrintScreen) ||
                         e.type == InputEvent::Type::Character;
    if (demo_ && userKey) endDemo();
  }
  if (fromScript && e.type == InputEvent::Type::Key && e.key) {
    std::erase(scriptHeld_, e.key);
    if (e.down) scriptHeld_.push_back(e.key);
  }
  // The keyboard's Num Lock, as the window reported it with the key.
  if (e.type == InputEvent::Type::Key && e.numLock >= 0 && (e.numLock > 0) != mods_.numLock) {
    InputEvent lock;
    lock.type = InputEvent::Type::NumLock;
    lock.numLock = e.numLock;
    if (recorder_) recorder_->event(now_, lock);
    mods_.numLock = e.numLock > 0;
  }
  if (recorder_) recorder_->event(now_, e);
  switch (e.type) {
    case InputEvent::Type::Key: deliverKey(e.key, e.down, e.biosFromText); break;
    case InputEvent::Type::Character: deliverCharacter(e.character, e.scan); break;
    case InputEvent::Type::NumLock: mods_.numLock = e.numLock > 0; break;
    case InputEvent::Type::Quit: exit(kExitSuccess);
    case InputEvent::Type::Shot:
      if (!saveScreenshot(e.path)) outputLost_ = true;
      break;
  }
}

void Machine::endDemo() {
  demo_ = false;
  options_.scripted = false;
  scriptPos_ = options_.script.events.size();
  // Keys the script holds go up before the user's key comes.
  std::vector<const KeyDef*> held;
  held.swap(scriptHeld_);
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    InputEvent up;
    up.key = *it;
    if (recorder_) recorder_->event(now_, up);
    deliverKey(up.key, false, false);
  }
}

const KeyDef* Machine::alias(const KeyDef* key) const {
  for (const KeyAlias& a : info_.aliases)
    if (findKey(a.key) == key) return findKey(a.standsFor);
  return key;
}

void Machine::deliverKey(const KeyDef* key, bool down, bool biosFromText) {
  if (!key) return;
  key = alias(key);
  // PrintScreen: the picture as the window shows it (4:3); with Shift the
  // mode's own pixels.
  if (key->kind == KeyKind::PrintScreen) {
    if (down) saveScreenshot(nextScreenshotName(), !mods_.shift);
    return;
  }
  const std::string_view name = key->name;
  if (key->kind == KeyKind::Modifier) {
    if (name.ends_with("Shift")) mods_.shift = down;
    else if (name.ends_with("Ctrl")) mods_.ctrl = down;
    else mods_.alt = down;
  }
  if (key->scan == scan::NumLock && key->kind == KeyKind::Lock && down) mods_.numLock = !mods_.numLock;

  if (scanHandler_) {
    FlagScope scope(inHandler_);
    if (key->kind == KeyKind::Pause) {
      if (down)
        for (uint8_t b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) scanHandler_(b);
    } else {
      scanHandler_(uint8_t(key->scan | (down ? 0 : 0x80)));
    }
    if (!chainToBios_) return;
  }
  if (!down || biosFromText) return;
  if (auto bios = biosKeyFor(*key, mods_)) pushBios(*bios);
}

void Machine::deliverCharacter(uint8_t ch, uint8_t scanCode) {
  if (scanHandler_ && !chainToBios_) return;
  pushBios(BiosKey{ch, scanCode});
}

void Machine::pushBios(BiosKey key) {
  if (biosBuffer_.size() < kBiosBufferSize) biosBuffer_.push_back(key);
}

void Machine::setScanHandler(std::function<void(uint8_t)> handler, bool chainToBios) {
  scanHandler_ = std::move(handler);
  chainToBios_ = chainToBios;
}

void Machine::waitForKey() {
  FlagScope waiting(waitingForKey_);
  while (biosBuffer_.empty()) {
    bool scriptDone = scriptPos_ >= options_.script.events.size();
    if (options_.scripted && scriptDone && live_.empty() && info_.scriptEndsAtKeyWait) exit(kExitScriptUsedUp);
    Counts next = std::min(nextTickAt(), nextInputAt());
    if (host_.realTime()) {
      waitInHost(quietTicks_ ? std::min(nextInputAt(), scriptEndAt()) : next);
    } else if (next == kNever) {
      exit(kExitScriptUsedUp);  // nothing can ever arrive
    } else {
      advanceTo(next);
    }
  }
}

BiosKey Machine::readKey() {
  waitForKey();
  BiosKey k = biosBuffer_.front();
  biosBuffer_.pop_front();
  trace_.key(biosKeyName(k));
  return k;
}

BiosKey Machine::peekKey() {
  waitForKey();
  return biosBuffer_.front();
}

void Machine::checkScriptEnd() {
  if (!options_.scripted || info_.scriptEndsAtKeyWait || inHandler_) return;
  if (scriptPos_ >= options_.script.events.size() && now_ >= options_.script.end) exit(kExitScriptUsedUp);
}

// --- screen and the end --------------------------------------------------------

void Machine::enterTextMode() {
  display_.setMode(TextScreen::kPixelWidth, TextScreen::kPixelHeight);
  display_.setSource([this](Framebuffer& frame) {
    text_.render(frame);
    return true;
  });
}

bool Machine::saveScreenshot(const std::string& path, bool asSeen) {
  const Framebuffer& picture = display_.picture();
  if (writePng(path, picture, asSeen ? heightAsSeen(picture) : 0)) return true;
  errorLine("cannot write " + path);
  return false;
}

std::string Machine::nextScreenshotName() const {
  for (int n = 1;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.png", info_.name.c_str(), n);
    if (!std::filesystem::exists(name)) return name;
  }
}

void Machine::console(const std::string& text) {
  std::cout << text << std::flush;
}

void Machine::errorLine(const std::string& text) { std::cerr << info_.name << ": " << text << std::endl; }

void Machine::setStatus(const std::string& status) {
  if (status == status_) return;
  status_ = status;
  host_.showStatus(status_);
}

void Machine::exit(int code) { throw ProgramExit{code}; }

void Machine::finish(int code) {
  if (recorder_) recorder_->end(now_, code);
  recorder_ = nullptr;
  speaker_.finish();
  trace_.exit(code);
}

}  // namespace platform
