#include "platform/sdl/window_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "platform/cp437.h"
#include "platform/scale.h"
#include "platform/time_of_day.h"
#include "platform/sdl/start_up.h"

namespace platform {

namespace {

// The audio plays this far behind the program, so that changes made between two
// audio buffers are heard at their exact distance from each other.
constexpr Counts kAudioLead = kPitHz / 25;  // 40 ms
// An open audio output wakes the process for every buffer, even in silence; a
// running program's output rests after this long without a tone.
constexpr auto kAudioRestAfter = std::chrono::seconds(1);

// How long the title shows a notice.
constexpr Uint32 kNoticeMs = 4000;
// The user event that ends it.
constexpr Sint32 kNoticeOver = 1;

// PC keys by the physical position of an SDL key.
const KeyDef* keyOfScancode(SDL_Scancode sc) {
  struct Pair {
    SDL_Scancode sdl;
    const char* name;
  };
  static const Pair kPairs[] = {
      {SDL_SCANCODE_ESCAPE, "Esc"}, {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_KP_ENTER, "Enter"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_TAB, "Tab"}, {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_MINUS, "-"}, {SDL_SCANCODE_EQUALS, "="}, {SDL_SCANCODE_LEFTBRACKET, "["},
      {SDL_SCANCODE_RIGHTBRACKET, "]"}, {SDL_SCANCODE_BACKSLASH, "\\"}, {SDL_SCANCODE_NONUSHASH, "\\"},
      {SDL_SCANCODE_NONUSBACKSLASH, "\\"}, {SDL_SCANCODE_SEMICOLON, ";"}, {SDL_SCANCODE_APOSTROPHE, "'"},
      {SDL_SCANCODE_GRAVE, "`"}, {SDL_SCANCODE_COMMA, ","}, {SDL_SCANCODE_PERIOD, "."},
      {SDL_SCANCODE_SLASH, "/"}, {SDL_SCANCODE_CAPSLOCK, "CapsLock"}, {SDL_SCANCODE_PRINTSCREEN, "PrintScreen"},
      {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"}, {SDL_SCANCODE_PAUSE, "Pause"}, {SDL_SCANCODE_INSERT, "Ins"},
      {SDL_SCANCODE_HOME, "Home"}, {SDL_SCANCODE_PAGEUP, "PgUp"}, {SDL_SCANCODE_DELETE, "Del"},
      {SDL_SCANCODE_END, "End"}, {SDL_SCANCODE_PAGEDOWN, "PgDn"}, {SDL_SCANCODE_RIGHT, "Right"},
      {SDL_SCANCODE_LEFT, "Left"}, {SDL_SCANCODE_DOWN, "Down"}, {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"}, {SDL_SCANCODE_KP_DIVIDE, "KP/"}, {SDL_SCANCODE_KP_MULTIPLY, "KP*"},
      {SDL_SCANCODE_KP_MINUS, "KP-"}, {SDL_SCANCODE_KP_PLUS, "KP+"}, {SDL_SCANCODE_KP_1, "KP1"},
      {SDL_SCANCODE_KP_2, "KP2"}, {SDL_SCANCODE_KP_3, "KP3"}, {SDL_SCANCODE_KP_4, "KP4"},
      {SDL_SCANCODE_KP_5, "KP5"}, {SDL_SCANCODE_KP_6, "KP6"}, {SDL_SCANCODE_KP_7, "KP7"},
      {SDL_SCANCODE_KP_8, "KP8"}, {SDL_SCANCODE_KP_9, "KP9"}, {SDL_SCANCODE_KP_0, "KP0"},
      {SDL_SCANCODE_KP_PERIOD, "KP."}, {SDL_SCANCODE_LCTRL, "LCtrl"}, {SDL_SCANCODE_LSHIFT, "LShift"},
      {SDL_SCANCODE_LALT, "LAlt"}, {SDL_SCANCODE_RCTRL, "RCtrl"}, {SDL_SCANCODE_RSHIFT, "RShift"},
      {SDL_SCANCODE_RALT, "RAlt"},
  };
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return findKey(std::string(1, char('a' + sc - SDL_SCANCODE_A)));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return findKey(std::string(1, char('1' + sc - SDL_SCANCODE_1)));
  if (sc == SDL_SCANCODE_0) return findKey("0");
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return findKey("F" + std::to_string(1 + sc - SDL_SCANCODE_F1));
  for (const Pair& p : kPairs)
    if (p.sdl == sc) return findKey(p.name);
  return nullptr;
}

}  // namespace

WindowHost::WindowHost(std::string title, WindowChoices choices)
    : title_(std::move(title)),
      scale_(choices.scale),
      fullscreen_(choices.fullscreen),
      volume_(choices.volume),
      mute_(choices.mute),
      settingsFile_(std::move(choices.settingsFile)),
      remembered_(choices.remembered),
      picturesFolder_(choices.picturesFolder),
      gamepads_(std::make_unique<Gamepads>(std::move(choices.pads))) {}

// A controller's keys go to the program as the keyboard's would.
void WindowHost::postPadKeys(Machine& m, const std::vector<PadKey>& keys) {
  for (const PadKey& k : keys) {
    InputEvent in;
    in.type = InputEvent::Type::Key;
    in.key = findKey(k.key);
    if (!in.key) continue;
    in.down = k.down;
    in.at = inputTime(m);
    post(m, in);
  }
}

void WindowHost::post(Machine& m, InputEvent event) {
  posted_ = true;
  m.postInput(std::move(event));
}

// Volume 50, the default, is the loudness the speaker always had here.
double WindowHost::loudness() const { return mute_ ? 0.0 : 0.24 * volume_ / 100.0; }

void WindowHost::toggleMute() {
  mute_ = !mute_;
  if (synth_) synth_->setVolume(loudness());
  remembered_.mute = mute_;
  remember();
}

// A setting the user changed in the window is kept for the next run.
void WindowHost::remember() {
  std::string why;
  if (!settingsFile_.empty() && !SaveSettings(settingsFile_, remembered_, why))
    std::fprintf(stderr, "%s: settings file %s: %s\n", title_.c_str(), settingsFile_.c_str(), why.c_str());
}

WindowHost::~WindowHost() {
  if (noticeTimer_) SDL_RemoveTimer(noticeTimer_);
  detach();
  signals_.reset();
  if (timingLog_) std::fclose(timingLog_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool WindowHost::open(std::string& error) {
  // Without a display SDL would open its window where nobody sees it (or first
  // try every driver it has, each with its own complaint): say so and end.
  const Environment env = processEnvironment();
  const VideoChoice video = chooseVideoDrivers(env);
  if (!video.noDisplay.empty()) {
    error = noDisplayMessage(video.noDisplay);
    return false;
  }
  if (!video.userChoice) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, video.drivers.c_str(), SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host's own SignalWatch takes them
  ignoreMessagesToGoneWindows();  // so that closing the window always ends with 0
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = video.userChoice ? std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)"
                             : noDisplayMessage(unreachableDisplay(env));
    return false;
  }
  if (!video.userChoice && showsNothing(SDL_GetCurrentVideoDriver())) {
    error = noDisplayMessage(std::string("SDL offers only its ") + SDL_GetCurrentVideoDriver() + " driver");
    return false;
  }
  // Sized for a 640-pixel picture until the first picture comes.
  const int scale = defaultMultiple(640);
  // The picture goes to the window's own framebuffer; drawing it through a
  // software OpenGL (a display without a graphics card) would cost far more.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Hidden until it is known who puts it in full screen.
  setW_ = 640 * scale;
  setH_ = 480 * scale;
  sizedForWidth_ = 640;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, setW_, setH_,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
    return false;
  }
  managed_ = windowManagerPresent(window_);
  if (fullscreen_) applyFullscreen();
  SDL_ShowWindow(window_);
  if (!SDL_GetWindowSurface(window_)) {
    error = std::string("cannot open a window: ") + SDL_GetError() + " (try --headless)";
    return false;
  }
  gamepads_->open();  // without controller support the keyboard still plays
  signals_ = std::make_unique<SignalWatch>();
  SDL_StartTextInput();
  pacer_.start();
  if (const char* path = std::getenv("PC_TIMING_LOG")) timingLog_ = std::fopen(path, "w");
  return true;
}

void WindowHost::logTiming(const char* what, uint64_t value) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(timingLog_, "%s %llu %lld\n", what, (unsigned long long)value,
               (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  std::fflush(timingLog_);
}

void WindowHost::attach(Machine& machine) {
  machine_ = &machine;
  machine.setKeyboardNumLock(SDL_GetModState() & KMOD_NUM);
  const std::string drivers = chooseAudioDrivers(processEnvironment(), soundCardPresent());
  if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    synth_ = std::make_unique<ToneSynth>(kAudioSampleRate, loudness());
    if (openAudio()) {
      machine.speaker().setSink(this);
      return;
    }
    synth_.reset();
  }
  // The program runs on without sound.
  std::fprintf(stderr, "%s: no sound device; running without sound\n", title_.c_str());
}

bool WindowHost::openAudio() {
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &WindowHost::audioCallback;
  want.userdata = this;
  finishClosingAudio();
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio_) SDL_PauseAudioDevice(audio_, 0);
  return audio_ != 0;
}

void WindowHost::detach() {
  finishClosingAudio();
  if (audio_) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  if (machine_) machine_->speaker().setSink(nullptr);
  synth_.reset();
  machine_ = nullptr;
}

void WindowHost::speakerChanged(Counts at, const SpeakerState& state) {
  if (audioResting_) {
    audioResting_ = false;
    openAudio();
  }
  synth_->speakerChanged(at, state);
}

void WindowHost::restAudioIfSilent() {
  // An open audio device wakes the process for every buffer even in silence;
  // while the speaker is off and the program waits for keys it is closed.
  if (audio_ && synth_->idle()) {
    // Closing waits for the audio thread to finish its buffer, tens of
    // milliseconds with some drivers: it is done beside the program, so that
    // no picture or tick waits for it.
    finishClosingAudio();
    try {
      audioCloser_ = std::thread([device = audio_] { SDL_CloseAudioDevice(device); });
    } catch (const std::system_error&) {
      SDL_CloseAudioDevice(audio_);  // no thread to be had: closed here after all
    }
    audio_ = 0;
    audioResting_ = true;
  }
}

void WindowHost::finishClosingAudio() {
  if (audioCloser_.joinable()) audioCloser_.join();
}

void WindowHost::restAudioAfterSilence() {
  if (!audio_ || !synth_->idle()) {
    silentSince_ = {};
    return;
  }
  auto now = pacer_.now();
  if (silentSince_ == Pacer::WallTime{}) silentSince_ = now;
  else if (now - silentSince_ > kAudioRestAfter) restAudioIfSilent();
}

void WindowHost::audioCallback(void* self, Uint8* stream, int bytes) {
  auto* host = static_cast<WindowHost*>(self);
  Counts now = host->pacer_.virtualNow();
  Counts target = now > kAudioLead ? now - kAudioLead : 0;
  Counts head = host->synth_->playhead();
  Counts drift = head > target ? head - target : target - head;
  if (drift > kPitHz / 20) host->synth_->setPlayhead(target);
  host->synth_->render(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2);
}

uint32_t WindowHost::realTimeOfDay() const { return localTimeOfDay(); }

void WindowHost::sync(Machine& m) {
  if (timingLog_ && m.tickCount() >= loggedTicks_ + 256) {
    loggedTicks_ = m.tickCount() - m.tickCount() % 256;
    logTiming("tick", m.tickCount());
  }
  paceTo(m, m.now());
}

void WindowHost::waitForClock(Machine& m, Counts until) { paceTo(m, until); }

void WindowHost::paceTo(Machine& m, Counts until) {
  // Input goes to the program at once, without the rest of a sleep: the
  // program is ahead of the clock and sleeps again at its next moment.
  posted_ = false;
  for (;;) {
    const Pacer::Step step = pacer_.step(until);
    if (step.pumpDue) {
      pump(m);
      restAudioAfterSilence();
    }
    // Input that came goes to the program before the picture is looked at:
    // a look now would show the picture from before it and put off the one
    // that shows what it changed.
    if (posted_) return;
    if (step.look) present(m, false);
    if (step.sleep.count() == 0) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(step.sleep.count()))) handle(e, m);
  }
}

Counts WindowHost::waitForInput(Machine& m, Counts deadline) {
  // The picture is shown before a wait that may be long; one shorter than a
  // frame leaves it to the frame's look.
  present(m, deadline == kNever || pacer_.wallOf(deadline) - pacer_.now() >= Pacer::kFrameInterval);
  for (;;) {
    pump(m);
    if (m.inputPending()) return pacer_.inputArrived(m.now());
    // Waiting without a deadline, the audio output rests once the last tone has
    // been played out; until then the wait wakes now and then to see to it.
    // Waits until a deadline (the ticks of a paused game) rest it after a
    // second of silence, as a running program does.
    if (deadline == kNever) restAudioIfSilent();
    else restAudioAfterSilence();
    const std::optional<int> timeout = pacer_.eventTimeoutMs(deadline, audio_ != 0);
    if (!timeout) return deadline;
    SDL_Event e;
    if (*timeout == Pacer::kUntilEvent ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, *timeout)) handle(e, m);
    // A look now would show the picture from before the input: the program
    // draws what the input changes and shows it at once.
    if (!m.inputPending()) present(m, false);
  }
}

Counts WindowHost::inputTime(const Machine& m) const { return pacer_.inputTime(m.now()); }

void WindowHost::pump(Machine& m) {
  pacer_.pumped();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, m);
}

void WindowHost::handle(const SDL_Event& e, Machine& m) {
  switch (e.type) {
    case SDL_QUIT: {
      // Ends the program at its next service point, where a recording notes it.
      InputEvent quit;
      quit.type = InputEvent::Type::Quit;
      quit.at = inputTime(m);
      post(m, quit);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED) {
        shownVersion_ = 0;
        windowW_ = windowH_ = 0;
        realSizeKnown_ = false;
      }
      // A size the host did not ask for is the user's: it stays.
      if (e.window.event == SDL_WINDOWEVENT_RESIZED && !fullscreen_ &&
          (e.window.data1 != setW_ || e.window.data2 != setH_))
        autoSize_ = false;
      break;
    case SDL_USEREVENT:
      if (e.user.code == kNoticeOver) {
        noticeTimer_ = 0;
        notice_.clear();
        showTitle();
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
      std::vector<PadKey> keys;
      gamepads_->handle(e, keys);
      postPadKeys(m, keys);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (timingLog_ && down) logTiming("key", e.key.keysym.scancode);
      if (down && e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) toggleFullscreen();
        break;
      }
      // Alt+M: sound off and on, a window key no program uses.
      if (e.key.keysym.scancode == SDL_SCANCODE_M && (e.key.keysym.mod & KMOD_ALT)) {
        if (down && !e.key.repeat) toggleMute();
        swallowText_ = down;
        break;
      }
      // Alt+S: a screenshot key that desktops leave to the program.
      const bool altS = e.key.keysym.scancode == SDL_SCANCODE_S && (e.key.keysym.mod & KMOD_ALT);
      if (down) swallowText_ = altS;  // its text, if any, comes next
      const KeyDef* key = altS ? findKey("PrintScreen") : keyOfScancode(e.key.keysym.scancode);
      if (!key) break;
      InputEvent in;
      in.type = InputEvent::Type::Key;
      in.key = key;
      in.down = down;
      in.numLock = (e.key.keysym.mod & KMOD_NUM) ? 1 : 0;  // the machine takes it when the key comes
      // Shift and the lock keys are tracked by the machine from the key events.
      in.biosFromText = down && charactersFromLayout(*key, m.modifiers());
      if (in.biosFromText) textScan_ = key->scan;
      in.at = inputTime(m);
      post(m, in);
      break;
    }
    case SDL_TEXTINPUT: {
      if (swallowText_) {
        swallowText_ = false;
        break;
      }
      std::string_view text = e.text.text;
      for (size_t pos = 0; pos < text.size();) {
        uint8_t code;
        if (!unicodeToCp437(nextUtf8(text, pos), code)) continue;
        InputEvent in;
        in.type = InputEvent::Type::Character;
        in.character = code;
        in.scan = textScan_;
        in.at = inputTime(m);
        post(m, in);
      }
      break;
    }
    default:
      break;
  }
}

int WindowHost::defaultMultiple(int pictureWidth) const {
  if (scale_ > 0) return scale_;
  SDL_Rect usable{0, 0, 1280, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int width = std::max(pictureWidth, 1), height = std::max(width * 3 / 4, 1);
  // Never narrower than the picture, whatever the desktop.
  return std::clamp(std::min(usable.w * 9 / 10 / width, usable.h * 9 / 10 / height), 1, 8);
}

void WindowHost::sizeForPicture(int pictureWidth) {
  sizedForWidth_ = pictureWidth;
  if (!autoSize_ || fullscreen_) return;
  const int k = defaultMultiple(pictureWidth);
  if (k * pictureWidth == setW_) return;
  setW_ = k * pictureWidth;
  setH_ = setW_ * 3 / 4;
  SDL_SetWindowSize(window_, setW_, setH_);
  windowW_ = windowH_ = 0;
}

void WindowHost::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  applyFullscreen();
  remembered_.fullscreen = fullscreen_;
  remember();
}

void WindowHost::applyFullscreen() {
  if (managed_) {
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (fullscreen_) {
    // On a bare X server nobody hears a request for full screen (yet SDL would
    // take the window to be as large as the screen): the window covers the
    // screen itself, and goes back to where it was after.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
  } else if (windowed_.w > 0) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  shownVersion_ = 0;
  windowW_ = windowH_ = 0;
  realSizeKnown_ = false;
}

void WindowHost::showStatus(const std::string& status) {
  status_ = status;
  showTitle();
}

void WindowHost::showNotice(const std::string& notice) {
  notice_ = notice;
  showTitle();
  if (noticeTimer_) SDL_RemoveTimer(noticeTimer_);
  if (!SDL_WasInit(SDL_INIT_TIMER)) SDL_InitSubSystem(SDL_INIT_TIMER);
  noticeTimer_ = SDL_AddTimer(
      kNoticeMs,
      [](Uint32, void*) -> Uint32 {
        SDL_Event over{};
        over.type = SDL_USEREVENT;
        over.user.code = kNoticeOver;
        SDL_PushEvent(&over);
        return 0;
      },
      nullptr);
}

void WindowHost::showTitle() {
  if (!window_) return;
  const std::string& word = notice_.empty() ? status_ : notice_;
  const std::string title = word.empty() ? title_ : title_ + " - " + word;
  SDL_SetWindowTitle(window_, title.c_str());
}

SDL_Rect WindowHost::scaleOnto(SDL_Surface* window, const SDL_Rect& target, const Framebuffer& frame, int firstRow,
                               int lastRow) {
  if (window->format->BytesPerPixel != 4 || target.w <= 0 || target.h <= 0) return SDL_Rect{0, 0, 0, 0};
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = SDL_MapRGB(window->format, uint8_t(kPalette[i] >> 16), uint8_t(kPalette[i] >> 8), uint8_t(kPalette[i]));
  if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
  auto* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + size_t(target.y) * window->pitch) +
                 target.x;
  scalePicture(frame, origin, window->pitch / 4, target.w, target.h, colours, columns_, firstRow, lastRow);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  if (scaledDown(frame, target.w, target.h)) return target;  // drawn whole
  const ScaledRows rows = scaledRows(frame.height(), target.h, firstRow, lastRow);
  return SDL_Rect{target.x, target.y + rows.first, target.w, rows.end - rows.first};
}

void WindowHost::present(Machine& m, bool force) {
  const Pacer::WallTime now = pacer_.now();
  if (!force && !pacer_.frameDue(now)) return;
  // A picture without a source changes only with its version, which costs
  // nothing to check: an unchanged one does not use up the frame.
  Display& display = m.display();
  if (!display.hasSource() && display.version() == shownVersion_) return;
  // A source renders on every look, so looks are limited to one a frame.
  pacer_.looked(now);
  if (timingLog_) logTiming("look");
  const Framebuffer& frame = display.picture();
  if (frame.width() != sizedForWidth_) sizeForPicture(frame.width());
  bool whole = shownVersion_ == 0 || shown_.size() != frame.pixels().size();
  bool same = !whole && (display.version() == shownVersion_ || frame.pixels() == shown_);
  shownVersion_ = display.version();
  if (same) return;
  // Only the picture rows that differ from the picture shown are scaled anew
  // and sent to the window: a game changes a few rows a frame.
  int firstRow = 0, lastRow = frame.height() - 1;
  const size_t rowBytes = size_t(frame.width());
  while (!whole && firstRow < lastRow && std::memcmp(frame.row(firstRow), &shown_[firstRow * rowBytes], rowBytes) == 0)
    ++firstRow;
  while (!whole && lastRow > firstRow && std::memcmp(frame.row(lastRow), &shown_[lastRow * rowBytes], rowBytes) == 0)
    --lastRow;
  shown_ = frame.pixels();

  // Scaled nearest-neighbour onto the window: every mode fills the largest 4:3
  // rectangle the window holds, with black bars beside it.
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return;
  if (!realSizeKnown_) {
    realSize_ = realWindowSize(window_);
    realSizeKnown_ = true;
  }
  // Of a surface larger than the window only the window's part is seen.
  int w = window->w, h = window->h;
  if (realSize_) {
    w = std::min(w, realSize_->w);
    h = std::min(h, realSize_->h);
  }
  SDL_Rect target{0, 0, w, w * 3 / 4};
  if (target.h > h) target = SDL_Rect{0, 0, h * 4 / 3, h};
  target.x = (w - target.w) / 2;
  target.y = (h - target.h) / 2;
  if (w != windowW_ || h != windowH_) {
    if (timingLog_) std::fprintf(timingLog_, "window %d %d\n", w, h);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    windowW_ = w;
    windowH_ = h;
    firstRow = 0;
    lastRow = frame.height() - 1;
    whole = true;
  }
  SDL_Rect changed = scaleOnto(window, target, frame, firstRow, lastRow);
  if (whole) SDL_UpdateWindowSurface(window_);
  else if (changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  if (timingLog_) logTiming("present");
}

}  // namespace platform
