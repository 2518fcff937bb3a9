#include "platform/sdl/start_up.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

bool isSet(const char* value) { return value && *value; }

// A Wayland socket name is looked up in XDG_RUNTIME_DIR unless it is a path.
bool waylandReachable(const Environment& env) {
  const char* name = env("WAYLAND_DISPLAY");
  return isSet(name) && (name[0] == '/' || isSet(env("XDG_RUNTIME_DIR")));
}

}  // namespace

Environment processEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

VideoChoice chooseVideoDrivers(const Environment& env) {
  VideoChoice choice;
  if (isSet(env("SDL_VIDEODRIVER"))) {
    choice.userChoice = true;
    return choice;
  }
  if (isSet(env("DISPLAY"))) choice.drivers = "x11";
  if (waylandReachable(env)) choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
  if (choice.drivers.empty())
    choice.noDisplay = isSet(env("WAYLAND_DISPLAY")) ? "DISPLAY is not set, and WAYLAND_DISPLAY needs XDG_RUNTIME_DIR"
                                                     : "DISPLAY is not set";
  return choice;
}

std::string unreachableDisplay(const Environment& env) {
  std::string tried;
  if (isSet(env("DISPLAY"))) tried = std::string("DISPLAY ") + env("DISPLAY");
  if (waylandReachable(env)) tried += (tried.empty() ? "" : " or ") + std::string("WAYLAND_DISPLAY ") + env("WAYLAND_DISPLAY");
  return "cannot connect to " + (tried.empty() ? std::string("a display") : tried);
}

bool showsNothing(std::string_view videoDriver) {
  return videoDriver == "offscreen" || videoDriver == "dummy" || videoDriver == "evdev";
}

std::string noDisplayMessage(const std::string& reason) {
  return "no display to open a window on (" + reason + "); use --headless to run without one";
}

std::string chooseAudioDrivers(const Environment& env, bool soundCard) {
  if (isSet(env("SDL_AUDIODRIVER"))) return "";
  // A sound server first: it plays to whatever device the desktop uses. ALSA
  // itself only with a card to open; without one it fills standard error.
  return soundCard ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire";
}

bool soundCardListed(std::string_view cards) {
  // A card's first line: its number, then its id in brackets (" 0 [PCH  ]: ...").
  size_t pos = 0;
  while (pos < cards.size()) {
    size_t end = cards.find('\n', pos);
    std::string_view line = cards.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    if (i > digits) {
      while (i < line.size() && line[i] == ' ') ++i;
      if (i < line.size() && line[i] == '[') return true;
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return false;
}

bool soundCardPresent() {
  std::ifstream in("/proc/asound/cards");
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return soundCardListed(text.str());
}

namespace {
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}
}  // namespace

void quietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  // The library SDL loads for ALSA is this same one, so the handler holds for it.
  // It stays loaded for the rest of the process.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
}

// --- signals ----------------------------------------------------------------------

namespace {

constexpr int kQuitSignals[3] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kQuit = 'q', kStop = 's';
int wakePipe[2] = {-1, -1};
std::atomic<int> signalsCaught{0};

extern "C" void onQuitSignal(int signal) {
  if (signalsCaught.fetch_add(1) > 0) {
    // Asked again: the session did not end by itself, so the signal does its
    // usual work.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    sigaction(signal, &usual, nullptr);
    raise(signal);
    return;
  }
  int saved = errno;
  char c = kQuit;
  if (write(wakePipe[1], &c, 1) < 0) {
    // Nothing can be done in a signal handler; the next signal ends the process.
  }
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(wakePipe, O_CLOEXEC) != 0) return;
  signalsCaught = 0;
  watcher_ = std::thread([this] { watch(); });
  struct sigaction handler {};
  handler.sa_handler = onQuitSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &handler, &previous_[i]);
  installed_ = true;
}

SignalWatch::~SignalWatch() {
  if (installed_)
    for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &previous_[i], nullptr);
  if (watcher_.joinable()) {
    char c = kStop;
    while (write(wakePipe[1], &c, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
  }
  for (int& fd : wakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

void SignalWatch::watch() {
  // The signals are taken by the other threads, which SDL_WaitEvent may be
  // sleeping in; this one only turns them into events.
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  for (int s : kQuitSignals) sigaddset(&quitSignals, s);
  pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
  for (;;) {
    char c = 0;
    ssize_t n = read(wakePipe[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == kStop) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace platform

// In a build with AddressSanitizer (scripts/hardening.sh): memory that the
// system libraries behind SDL keep until the process ends (D-Bus, X11, the
// sound libraries' configuration) is no leak of the programs.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PLATFORM_ADDRESS_SANITIZER)
#define PLATFORM_ADDRESS_SANITIZER 1
#endif
#ifdef PLATFORM_ADDRESS_SANITIZER
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libpulse.so\n"
         "leak:libpulsecommon\n"
         "leak:libasound.so\n";
}
// Nor are the counts of what was set aside worth a word on standard error.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif
