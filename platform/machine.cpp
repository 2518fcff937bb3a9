/*
 * Runs a program's virtual machine against a host: a count-based clock with a programmable timer
 * tick, scheduled or live keyboard input, a BIOS key buffer, the screen and the end of the
 * session. advanceTo is the one place where time moves; it interleaves timer ticks and input
 * events in time order, calls the tick handler or dispatches the next input, and ends the program
 * once the script is used up. The waits (waitTick, waitInput, waitForKey) choose a deadline and
 * then go through advanceTo, or through the host when it runs in real time. Keys reach a scan-code
 * handler first if one is set, then, unless the handler keeps them, the BIOS buffer that readKey
 * and peekKey drain.
 */
#include "platform/machine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

#include "platform/png.h"
#include "platform/recorder.h"
#include "platform/scale.h"

namespace platform {

// A host that cannot wait for input returns the deadline at once, as if nothing had arrived.
Counts Host::waitForInput(Machine&, Counts deadline) { return deadline; }

namespace {
// Sets a flag for a scope: cleared when it returns or unwinds.
struct FlagScope {
  // On leaving, the flag is set to false, not back to its earlier value.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  bool& flag_;
};
}  // namespace

Machine::Machine(const ProgramInfo& info, MachineOptions options, Host& host)
    : info_(info),
      options_(std::move(options)),
      host_(host),
      schedule_(std::exchange(options_.script, {}), options_.scripted, info_.scriptEndsAtKeyWait, host_.realTime()),
      text_(&trace_),
      speaker_([this] { return now_; }, &trace_) {
  if (options_.adapter.empty() && !info_.adapters.empty()) options_.adapter = info_.adapters.front();
  // Without an explicit clock, the seed serves as the starting time of day.
  clock_ = options_.clock.value_or(options_.seed);
  if (auto numLock = schedule_.numLockAtStart()) mods_.numLock = *numLock;
}

// --- time ------------------------------------------------------------------

void Machine::advanceTo(Counts when) {
  if (inHandler_) return;  // a handler cannot wait; time stands still inside it
  const bool paced = host_.realTime();
  for (;;) {
    const Counts tick = nextTickAt();
    const Counts input = nextInputAt();
    // The next stop is the earliest of the tick, the input and the target, and never before now.
    // When a tick and an input fall on the same count, the tick runs first.
    const Counts next = std::min({tick, input, std::max(when, now_)});
    if (paced && !catchingUp_ && next > now_) {
      // The wall clock is awaited with the program still at its moment, so
      // that input arriving meanwhile is stamped before `next`; such input
      // comes first and the way to `next` is planned again.
      host_.waitForClock(*this, next);
      if (nextInputAt() < next) continue;
    }
    now_ = std::max(now_, next);
    // While catching up, the host is not synced at each step; waitInHost syncs it once afterwards.
    if (!catchingUp_) host_.sync(*this);
    // Events after `when` are left for a later call; the loop ends once neither a tick nor an
    // input is due.
    if (tick == next && tick <= when) {
      nextTick_ += tickPeriod_;
      ++ticks_;
      if (tickHandler_) {
        FlagScope scope(inHandler_);
        tickHandler_();
      }
    } else if (input == next && input <= when) {
      dispatchNextInput();
    } else {
      break;
    }
    checkScriptEnd();
  }
  checkScriptEnd();
}

uint32_t Machine::timeOfDayTicks() const {
  // One time-of-day tick per 65536 counts, added to the starting value: at 131,072 counts the
  // result is clock_ + 2.
  return clock_ + uint32_t(now_ / 65536);
}

void Machine::setTimer(uint32_t divisor, std::function<void()> handler, bool quiet) {
  tickHandler_ = std::move(handler);
  // Ticks count as quiet only when there is a handler to run them; a divisor of 0 stops the timer.
  quietTicks_ = quiet && tickHandler_;
  tickPeriod_ = divisor ? divisorCounts(divisor) : 0;
  // The first tick comes one full period after now.
  nextTick_ = now_ + tickPeriod_;
}

void Machine::waitTick() {
  // Without a timer there is no tick to wait for, so it returns at once.
  if (!tickPeriod_) return;
  uint64_t before = ticks_;
  while (ticks_ == before) {
    if (host_.realTime()) {
      // A real-time host may wake early for input. Advancing to that moment dispatches the input,
      // and the loop waits again until a tick has passed.
      Counts woke = host_.waitForInput(*this, nextTickAt());
      advanceTo(std::min(woke, nextTickAt()));
    } else {
      advanceTo(nextTickAt());
    }
  }
}

void Machine::waitInput() {
  // Only a program that waits like a window, with a quiet tick handler and a running timer, sleeps
  // until input; any other waits for one tick.
  if (!waitsLikeWindow() || !quietTicks_ || !tickPeriod_) {
    waitTick();
    return;
  }
  waitInHost(std::min(nextInputAt(), schedule_.scriptEndAt(now_)));
}

void Machine::waitInput(uint64_t ticks) {
  if (!waitsLikeWindow() || !quietTicks_ || !tickPeriod_) {
    waitTick();
    return;
  }
  // The deadline is the last of the given ticks: with nextTick_ at 100, a period of 50 and 3
  // ticks, it is 100 + 2×50 = 200. A count of 0 is taken as 1.
  const Counts lastTick = nextTick_ + Counts(std::max<uint64_t>(ticks, 1) - 1) * tickPeriod_;
  waitInHost(std::min({nextInputAt(), schedule_.scriptEndAt(now_), lastTick}));
}

void Machine::waitInHost(Counts deadline) {
  if (!host_.realTime() && deadline == kNever) exit(kExitScriptUsedUp);  // nothing can ever arrive
  // The host's answer is kept between now and the deadline.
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
    // Catching up keeps advanceTo from pacing against the wall clock and from syncing the host at
    // each tick.
    FlagScope scope(catchingUp_);
    advanceTo(woke);
  }
  host_.sync(*this);
}

// --- input -----------------------------------------------------------------

void Machine::postInput(InputEvent event) { schedule_.post(std::move(event), now_); }

bool Machine::inputPending() const { return nextInputAt() != kNever; }

// Handed to the schedule when it gives out the next input; the buffer counts as full at
// kBiosBufferSize keys.
KeyboardState Machine::keyboardState() const {
  return KeyboardState{.waitingForKey = waitingForKey_,
                       .biosKeys = !biosBuffer_.empty(),
                       .biosFull = biosBuffer_.size() >= kBiosBufferSize,
                       .scanHandler = bool(scanHandler_)};
}

void Machine::dispatchNextInput() {
  InputSchedule::Next next = schedule_.take(keyboardState());
  // The user's key ended a demo: the keys the script held go up before it comes.
  for (const KeyDef* key : next.released) {
    InputEvent up;
    up.key = key;
    // Each release is recorded before it is delivered, as a key-up event of its own.
    if (recorder_) recorder_->event(now_, up);
    deliverKey(up.key, false, false);
  }
  const InputEvent& e = next.event;
  // The keyboard's Num Lock, as the window reported it with the key; a demo
  // keeps its script's until the user takes over.
  if (!schedule_.demo() && e.type == InputEvent::Type::Key && e.numLock >= 0 && (e.numLock > 0) != mods_.numLock) {
    // The change is recorded as a separate Num Lock event ahead of the key, so a replay reaches
    // the same state.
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
    // Quit throws out of the machine, so no break is needed.
    case InputEvent::Type::Quit: exit(kExitSuccess);
    case InputEvent::Type::Shot:
      // A failed screenshot does not stop the run; it is remembered in outputLost_.
      if (!saveScreenshot(e.path)) outputLost_ = true;
      break;
  }
}

const KeyDef* Machine::alias(const KeyDef* key) const {
  // Aliases are matched by the key they resolve to, so any name of that key in the alias table
  // works; the first match wins.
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
    if (down) savePrintScreen(!mods_.shift);
    // PrintScreen never reaches the program, whether pressed or released.
    return;
  }
  const std::string_view name = key->name;
  if (key->kind == KeyKind::Modifier) {
    // The two sides are not kept apart: either Shift sets or clears the one shift flag, and any
    // modifier that is neither Shift nor Ctrl counts as Alt.
    if (name.ends_with("Shift")) mods_.shift = down;
    else if (name.ends_with("Ctrl")) mods_.ctrl = down;
    else mods_.alt = down;
  }
  // Num Lock toggles on the press only; the release leaves it as it is.
  if (key->scan == scan::NumLock && key->kind == KeyKind::Lock && down) mods_.numLock = !mods_.numLock;

  // Modifier and Num Lock state were updated above even when a scan handler takes the key.
  if (scanHandler_) {
    FlagScope scope(inHandler_);
    if (key->kind == KeyKind::Pause) {
      // Pause sends its fixed six-byte sequence on the press and nothing on the release.
      if (down)
        for (uint8_t b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) scanHandler_(b);
    } else {
      // Other keys send the make code on press and the make code plus 80h on release.
      scanHandler_(uint8_t(key->scan | (down ? 0 : 0x80)));
    }
    if (!chainToBios_) return;
  }
  // Releases never make BIOS keys, and a key typed from window text leaves its BIOS key to the
  // Character event that follows it.
  if (!down || biosFromText) return;
  if (auto bios = biosKeyFor(*key, mods_)) pushBios(*bios);
}

void Machine::deliverCharacter(uint8_t ch, uint8_t scanCode) {
  // A handler that does not chain to the BIOS keeps characters out of the buffer, just as it does
  // keys.
  if (scanHandler_ && !chainToBios_) return;
  pushBios(BiosKey{ch, scanCode});
}

void Machine::pushBios(BiosKey key) {
  // A full buffer drops the key.
  if (biosBuffer_.size() < kBiosBufferSize) biosBuffer_.push_back(key);
}

void Machine::setScanHandler(std::function<void(uint8_t)> handler, bool chainToBios) {
  scanHandler_ = std::move(handler);
  chainToBios_ = chainToBios;
}

void Machine::waitForKey() {
  // While this wait lasts, keyboardState reports it to the schedule.
  FlagScope waiting(waitingForKey_);
  while (biosBuffer_.empty()) {
    if (schedule_.usedUpAtKeyWait()) exit(kExitScriptUsedUp);
    Counts next = std::min(nextTickAt(), nextInputAt());
    if (host_.realTime()) {
      // In real time with quiet ticks, the host sleeps until input or the script's end; otherwise
      // it wakes for the next tick or input.
      waitInHost(quietTicks_ ? std::min(nextInputAt(), schedule_.scriptEndAt(now_)) : next);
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
  // Only keys taken out of the buffer are traced; peekKey leaves the key in place.
  trace_.key(biosKeyName(k));
  return k;
}

BiosKey Machine::peekKey() {
  waitForKey();
  return biosBuffer_.front();
}

void Machine::checkScriptEnd() {
  // It never exits from inside a handler; the loop in advanceTo checks again once the handler has
  // returned.
  if (!inHandler_ && schedule_.endedBy(now_)) exit(kExitScriptUsedUp);
}

// --- screen and the end --------------------------------------------------------

void Machine::enterTextMode() {
  display_.setMode(TextScreen::kPixelWidth, TextScreen::kPixelHeight);
  // The text screen is drawn afresh whenever the display asks for a frame.
  display_.setSource([this](Framebuffer& frame) {
    text_.render(frame);
    return true;
  });
}

bool Machine::saveScreenshot(const std::string& path, bool asSeen) {
  const Framebuffer& picture = display_.picture();
  // With asSeen the height is the one the window shows; otherwise 0 is passed.
  if (writePng(path, picture, asSeen ? heightAsSeen(picture) : 0)) return true;
  errorLine("cannot write " + path);
  return false;
}

std::filesystem::path Machine::nextScreenshotName() const {
  // Numbers count up from 1, zero-padded to three digits, until no file of that name exists:
  // "name-001.png", then "name-002.png", with the program's name in front.
  for (int n = 1;; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.png", info_.name.c_str(), n);
    const std::filesystem::path path = options_.screenshotFolder / name;
    if (!std::filesystem::exists(path)) return path;
  }
}

void Machine::savePrintScreen(bool asSeen) {
  const std::filesystem::path& folder = options_.screenshotFolder;
  std::error_code ec;
  // An empty folder means the current directory. A failure to create the folder leaves ec set, and
  // the save is skipped.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = nextScreenshotName();
  if (!ec && saveScreenshot(path.string(), asSeen)) {
    host_.showNotice("saved " + path.string());
    return;
  }
  // The message names the current directory when no folder was given.
  const std::string where = folder.empty() ? std::filesystem::current_path(ec).string() : folder.string();
  errorLine("cannot save a picture in " + where);
  host_.showNotice("cannot save a picture in " + where);
}

void Machine::console(const std::string& text) {
  std::cout << text << std::flush;
}

void Machine::errorLine(const std::string& text) { std::cerr << info_.name << ": " << text << std::endl; }

void Machine::setStatus(const std::string& status) {
  // The host hears only of changes.
  if (status == status_) return;
  status_ = status;
  host_.showStatus(status_);
}

// Exiting throws ProgramExit, so scopes unwind and FlagScope flags are cleared on the way out.
void Machine::exit(int code) { throw ProgramExit{code}; }

void Machine::finish(int code) {
  if (recorder_) recorder_->end(now_, code);
  // The recorder is dropped after its end, so nothing more is recorded.
  recorder_ = nullptr;
  speaker_.finish();
  trace_.exit(code);
}

}  // namespace platform
