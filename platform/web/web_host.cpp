#include "platform/web/web_host.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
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
// Rows that changed, with fewer than this many unchanged rows between them, are
// drawn as one area: a game changes a few small places a frame (two ships, a
// shot, a status bar), and each is drawn on its own rather than all the rows
// from the first to the last.
constexpr int kAreaGap = 8;

// Whether `n` bytes are the same, eight at a time: the C library's memcmp
// compares them one by one, and a picture is compared every frame.
bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The palette as the canvas's pixels: RGBA bytes, little-endian.
constexpr std::array<uint32_t, 16> kCanvasPalette = [] {
  std::array<uint32_t, 16> rgba{};
  for (size_t i = 0; i < rgba.size(); ++i) {
    const uint32_t c = kPalette[i];
    rgba[i] = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  return rgba;
}();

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

// Asked only of a real-time host, so never in a fast run.
void WebHost::waitForClock(Machine& m, Counts until) { paceTo(m, until); }

void WebHost::paceTo(Machine& m, Counts until) {
  // The page wakes the program once a display frame: it runs until it is
  // ahead of the clock, its picture is shown, and it sleeps until the next
  // frame. Its ticks and passes keep their own times; they are only worked out
  // together, as the picture only changes once a frame.
  //
  // Behind the clock as last read, the program runs on without reading it
  // again: a game syncs at every pass and tick, thousands of times a second.
  if (until < behindUntil_) return;
  posted_ = false;
  for (;;) {
    const Pacer::Step step = pacer_.step(until);  // a program far behind carries on from the present
    if (step.pumpDue) pump(m);
    const Pacer::WallTime now = pacer_.now();
    const Pacer::WallTime due = pacer_.wallOf(until);
    if (due <= now) {
      behindUntil_ = pacer_.virtualOf(now);
      // Behind the clock, the program catches up before its picture is shown,
      // unless it stays behind (a slow machine).
      if (now - due >= 2 * Pacer::kFrameInterval) present(m, false);
      return;
    }
    // Input goes to the program at once, without the rest of the sleep, and
    // before the picture is looked at: a look now would show the picture from
    // before it and put off the one that shows what it changed.
    if (posted_) return;
    present(m, false);
    sleepUntil(std::max(due, pacer_.nextFrame()));
    pump(m);
  }
}

Counts WebHost::waitForInput(Machine& m, Counts deadline) {
  if (fast_) return deadline;
  // The picture is shown before a wait that may be long; one shorter than a
  // frame leaves it to the frame's look.
  present(m, deadline == kNever || pacer_.wallOf(deadline) - pacer_.now() >= Pacer::kFrameInterval);
  // A program waiting for a key has finished what it was doing: a save is kept now.
  if (deadline == kNever) keepFiles();
  for (;;) {
    pump(m);
    if (m.inputPending()) return pacer_.inputArrived(m.now());
    if (deadline == kNever) {
      page::wait(-1);
      continue;
    }
    if (!pacer_.eventTimeoutMs(deadline, false)) return deadline;
    // A wait that would end before the next display frame lasts until it: the
    // ticks due meanwhile are worked out together then (a game's, thousands a
    // second), with one wake a frame.
    sleepUntil(std::max(pacer_.wallOf(deadline), pacer_.nextFrame()));
  }
}

void WebHost::sleepUntil(Pacer::WallTime wake) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - pacer_.now());
  if (left.count() > 0) page::wait(double(left.count()));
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
      posted_ = true;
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
  posted_ = true;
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
  // A picture without a source changes only with its version, which costs
  // nothing to check: an unchanged one does not use up the frame.
  Display& display = m.display();
  if (!display.hasSource() && display.version() == shownVersion_) return;
  // A source renders on every look, so looks are limited to one a frame.
  pacer_.looked(now);
  const Framebuffer& frame = display.picture();
  const bool whole = shownVersion_ == 0 || shownWidth_ != frame.width() || shown_.size() != frame.pixels().size();
  if (!whole && display.version() == shownVersion_) return;
  shownVersion_ = display.version();
  std::vector<page::Area> areas;
  if (whole) areas.push_back(page::Area{0, 0, frame.width(), frame.height()});
  else changedAreas(frame, areas);
  if (areas.empty()) return;
  shown_.resize(frame.pixels().size());
  shownWidth_ = frame.width();
  size_t pixels = 0;
  for (const page::Area& a : areas) pixels += size_t(a.width) * size_t(a.height);
  rgba_.resize(pixels);
  uint32_t* out = rgba_.data();
  const size_t width = size_t(frame.width());
  for (const page::Area& a : areas) {
    for (int y = a.y; y < a.y + a.height; ++y) {
      const uint8_t* row = frame.row(y);
      for (int x = a.x; x < a.x + a.width; ++x) *out++ = kCanvasPalette[row[x] & 15];
      std::memcpy(&shown_[size_t(y) * width + size_t(a.x)], row + a.x, size_t(a.width));
    }
  }
  page::showPicture(frame.width(), frame.height(), rgba_.data(), areas.data(), int(areas.size()));
}

void WebHost::changedAreas(const Framebuffer& frame, std::vector<page::Area>& areas) const {
  const size_t width = size_t(frame.width());
  const int height = frame.height();
  // The first and last column of a row that differ, by eight pixels at a time.
  const auto columns = [&](int y, int& left, int& right) {
    const uint8_t* now = frame.row(y);
    const uint8_t* shown = &shown_[size_t(y) * width];
    size_t first = 0, last = width;
    while (first + 8 <= width && sameBytes(now + first, shown + first, 8)) first += 8;
    while (first < width && now[first] == shown[first]) ++first;
    while (last >= first + 8 && sameBytes(now + last - 8, shown + last - 8, 8)) last -= 8;
    while (last > first && now[last - 1] == shown[last - 1]) --last;
    left = std::min(left, int(first));
    right = std::max(right, int(last));
  };
  const auto same = [&](int y) { return sameBytes(frame.row(y), &shown_[size_t(y) * width], width); };
  for (int y = 0; y < height;) {
    if (same(y)) {
      ++y;
      continue;
    }
    page::Area area{int(width), y, 0, 0};
    int right = 0, bottom = y;
    for (int gap = 0; y < height && gap < kAreaGap; ++y) {
      if (same(y)) {
        ++gap;
        continue;
      }
      gap = 0;
      bottom = y;
      columns(y, area.x, right);
    }
    area.width = right - area.x;
    area.height = bottom + 1 - area.y;
    areas.push_back(area);
  }
}

void WebHost::ended(Machine& m, int code) {
  shownVersion_ = 0;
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
