// How a window session starts and ends on Linux, around SDL: which video and
// audio drivers are tried, the one line said when there is no display or no
// sound device, and the signals that end the session as closing the window
// does (docs/platform.md, "Starting a window").
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// Reads an environment variable: nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;
Environment processEnvironment();

// The video drivers SDL may try. Without SDL_VIDEODRIVER only those that show a
// window on a display the environment names: x11 for DISPLAY, wayland for
// WAYLAND_DISPLAY (whose socket needs XDG_RUNTIME_DIR unless the name is a path).
struct VideoChoice {
  bool userChoice = false;  // SDL_VIDEODRIVER is set: SDL gets what the user asked for
  std::string drivers;      // for SDL's video driver hint, when not the user's choice
  std::string noDisplay;    // when no display is named at all: why, for the message
};
VideoChoice chooseVideoDrivers(const Environment& env);

// Why the chosen drivers reached no display, once SDL failed to start on them.
std::string unreachableDisplay(const Environment& env);

// SDL drivers that open windows nobody sees.
bool showsNothing(std::string_view videoDriver);

// "no display to open a window on (REASON); use --headless to run without one"
std::string noDisplayMessage(const std::string& reason);

// The audio drivers SDL may try, the sound servers first; raw ALSA only when a
// sound card is present. Empty when the user chose with SDL_AUDIODRIVER.
std::string chooseAudioDrivers(const Environment& env, bool soundCard);

// Whether the kernel's list of sound cards (/proc/asound/cards) names one.
bool soundCardListed(std::string_view cards);
bool soundCardPresent();

// Sends the ALSA library's error messages nowhere: a missing or misconfigured
// device is reported once by the window host, not in a wall of library lines.
void quietAlsa();

// While it lives, SIGINT, SIGTERM and SIGHUP push an SDL_QUIT event (so a
// session waiting in SDL_WaitEvent wakes and ends as when the window is
// closed). A second signal ends the process at once, as without the watch.
// SDL's event queue must be running; only one watch exists at a time.
class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  void watch();
  std::thread watcher_;
  struct sigaction previous_[3];
  bool installed_ = false;
};

}  // namespace platform
