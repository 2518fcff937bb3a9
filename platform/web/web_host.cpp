#include "platform/web/web_host.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/cp437.h"
#include "platform/time_of_day.h"
#include "platform/web/browser_keys.h"
#include "platform/web/page_bridge.h"

namespace platform {

namespace {

// The speaker is heard this far behind the program, so that changes made
// between two looks at the clock keep their distance from each other.
constexpr double kAudioLeadMs = 40;
// Fast, the page gets control back this often to show the picture and stay alive.
constexpr auto kFastYield = std::chrono::milliseconds(30);

// The page's clock (performance.now(), in milliseconds) is the wall clock's.
double pageMs(Pacer::WallTime t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

}  // namespace

WebHost::WebHost(bool fast, std::filesystem::path persistentFolder)
    : fast_(fast), persistentFolder_(std::move(persistentFolder)) {
  pacer_.start();
  keptSignature_ = folderSignature();
}

void WebHost::attach(Machine& machine) {
  machine_ = &machine;
  machine.speaker().setSink(this);
  pads_ = std::make_unique<PadTranslator>(machine.program().padBindings);
  page::describe(machine.program().keysHelp);
}

void WebHost::detach() {
  if (machine_) machine_->speaker().setSink(nullptr);
  machine_ = nullptr;
}

uint32_t WebHost::realTimeOfDay() const { return localTimeOfDay(); }

void WebHost::showStatus(const std::string& status) { page::showStatus(status); }

void WebHost::speakerChanged(Counts at, const SpeakerState& state) {
  const double hz = state.toneOn() ? state.hz : 0;
  // Fast, time has no meaning for the ear: each change is heard as it is made.
  page::speaker(fast_ ? 0 : pageMs(pacer_.wallOf(at)) + kAudioLeadMs, hz);
}

void WebHost::sync(Machine& m) {
  if (m.tickCount() >= notedTicks_ + 256) {
    notedTicks_ = m.tickCount() - m.tickCount() % 256;
    page::ticked(notedTicks_);
  }
  if (fast_) {
    const auto now = pacer_.now();
    if (now - lastYield_ < kFastYield) return;
    present(m, true);
    page::wait(0);
    lastYield_ = pacer_.now();
    return;
  }
  paceTo(m, m.now());
}

void WebHost::waitForClock(Machine& m, Counts until) {
  if (!fast_) paceTo(m, until);
}

void WebHost::paceTo(Machine& m, Counts until) {
  for (;;) {
    const Pacer::Step step = pacer_.step(until);
    if (step.pumpDue) pump(m);
    if (step.look) present(m, false);
    if (step.sleep.count() == 0) return;
    page::wait(double(step.sleep.count()));
    pump(m);
  }
}

Counts WebHost::waitForInput(Machine& m, Counts deadline) {
  if (fast_) return deadline;
  present(m, true);
  // A program waiting for a key has finished what it was doing: a save is kept now.
  if (deadline == kNever) keepFiles();
  for (;;) {
    pump(m);
    if (m.inputPending()) return pacer_.inputArrived(m.now());
    const std::optional<int> timeout = pacer_.eventTimeoutMs(deadline, false);
    if (!timeout) return deadline;
    page::wait(*timeout == Pacer::kUntilEvent ? -1.0 : double(*timeout));
  }
}

// A key from the page, as the window's SDL events give it.
struct PageKey {
  const KeyDef* key = nullptr;
  bool down = false;
  bool fromKeyboard = false;  // the page's keyboard, whose layout types the characters
  uint32_t character = 0;
  int numLock = -1;
};

void WebHost::pump(Machine& m) {
  pacer_.pumped();
  for (;;) {
    const page::Input in = page::takeInput();
    if (in.type == page::Input::Type::None) return;
    if (in.type == page::Input::Type::PadButton || in.type == page::Input::Type::PadAxis ||
        in.type == page::Input::Type::PadGone) {
      std::vector<PadKey> keys;
      if (in.type == page::Input::Type::PadGone) pads_->removed(in.pad, keys);
      else if (in.type == page::Input::Type::PadAxis) pads_->axis(in.pad, in.code == "1" ? 1 : 0, in.value, keys);
      else if (auto control = padControlByName(in.code)) pads_->button(in.pad, *control, in.value != 0, keys);
      postPadKeys(m, keys);
      continue;
    }
    if (in.type == page::Input::Type::Quit) {
      InputEvent quit;
      quit.type = InputEvent::Type::Quit;
      quit.at = pacer_.inputTime(m.now());
      m.postInput(quit);
      continue;
    }
    PageKey key;
    key.key = in.byName ? findKey(in.code) : keyOfBrowserCode(in.code);
    key.down = in.type == page::Input::Type::KeyDown;
    key.fromKeyboard = !in.byName;
    key.character = in.character;
    key.numLock = in.numLock;
    if (key.key) post(m, key);
  }
}

void WebHost::post(Machine& m, const PageKey& k) {
  InputEvent in;
  in.type = InputEvent::Type::Key;
  in.key = k.key;
  in.down = k.down;
  in.numLock = k.numLock;
  // The character comes from the user's layout, as a window's text input.
  in.biosFromText = k.fromKeyboard && k.down && charactersFromLayout(*k.key, m.modifiers());
  if (in.biosFromText) textScan_ = k.key->scan;
  in.at = pacer_.inputTime(m.now());
  m.postInput(in);
  uint8_t code = 0;
  if (!in.biosFromText || !k.character || !unicodeToCp437(k.character, code)) return;
  InputEvent ch;
  ch.type = InputEvent::Type::Character;
  ch.character = code;
  ch.scan = textScan_;
  ch.at = in.at;
  m.postInput(ch);
}

// A controller's keys go to the program as the keyboard's would.
void WebHost::postPadKeys(Machine& m, const std::vector<PadKey>& keys) {
  for (const PadKey& k : keys) {
    PageKey key;
    key.key = findKey(k.key);
    key.down = k.down;
    if (key.key) post(m, key);
  }
}

void WebHost::present(Machine& m, bool force) {
  const Pacer::WallTime now = pacer_.now();
  if (!force && !pacer_.frameDue(now)) return;
  Display& display = m.display();
  pacer_.looked(now);
  const Framebuffer& frame = display.picture();
  const std::vector<uint8_t>& pixels = frame.pixels();
  const size_t width = size_t(frame.width());
  // Only the rows that differ from the picture shown are converted and drawn:
  // a game changes a few rows a frame.
  int first = 0, last = frame.height() - 1;
  if (pixels.size() == shown_.size() && canvasWidth_ == frame.width()) {
    while (first <= last && std::equal(pixels.begin() + std::ptrdiff_t(first * width),
                                       pixels.begin() + std::ptrdiff_t((first + 1) * width),
                                       shown_.begin() + std::ptrdiff_t(first * width)))
      ++first;
    if (first > last) return;
    while (std::equal(pixels.begin() + std::ptrdiff_t(last * width), pixels.begin() + std::ptrdiff_t((last + 1) * width),
                      shown_.begin() + std::ptrdiff_t(last * width)))
      --last;
  }
  shown_ = pixels;
  canvasWidth_ = frame.width();
  rgba_.resize(pixels.size());
  for (size_t i = size_t(first) * width; i < size_t(last + 1) * width; ++i) {
    const uint32_t c = kPalette[pixels[i] & 15];
    // Little-endian RGBA bytes: R first.
    rgba_[i] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  page::showPicture(rgba_.data(), frame.width(), frame.height(), first, last + 1 - first);
}

void WebHost::ended(Machine& m, int code) {
  shown_.clear();
  present(m, true);
  keepFiles();
  m.trace().flush();
  page::programEnded(code);
}

std::string WebHost::folderSignature() const {
  std::string signature;
  std::error_code ec;
  if (persistentFolder_.empty() || !std::filesystem::is_directory(persistentFolder_, ec)) return signature;
  for (auto it = std::filesystem::recursive_directory_iterator(persistentFolder_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    signature += it->path().string();
    if (it->is_regular_file(ec)) {
      signature += ' ' + std::to_string(it->file_size(ec)) + ' ' +
                   std::to_string(static_cast<long long>(it->last_write_time(ec).time_since_epoch().count()));
    }
    signature += '\n';
  }
  return signature;
}

void WebHost::keepFiles() {
  std::string now = folderSignature();
  if (now == keptSignature_) return;
  page::saveFiles();
  keptSignature_ = std::move(now);
}

}  // namespace platform
