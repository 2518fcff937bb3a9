// The host of a session in a window: SDL2 shows the picture at a 4:3 aspect,
// turns key events into PC keys, plays the speaker and keeps the machine's
// virtual time in step with the wall clock.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host_entry.h"
#include "platform/machine.h"
#include "platform/pacer.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/window_system.h"
#include "platform/settings.h"
#include "platform/tone_synth.h"

namespace platform {

class SignalWatch;

// What the user chose for the window: options over remembered settings.
struct WindowChoices {
  int scale = 0;  // 0: the default size
  bool fullscreen = false;
  int volume = kDefaultVolume;
  bool mute = false;
  // Where the changes made in the window (full screen, mute) are remembered,
  // and what was remembered before; an empty path remembers nothing.
  std::filesystem::path settingsFile;
  Settings remembered;
  PadBindings pads;  // the program's controller bindings with the user's changes
  std::filesystem::path picturesFolder;  // where PrintScreen saves
};

class WindowHost : public AppHost, private SpeakerSink {
 public:
  WindowHost(std::string title, WindowChoices choices);
  ~WindowHost() override;

  // Opens the window; on failure `error` holds the line to show after the
  // program's name (no display, or why SDL could not open it).
  bool open(std::string& error);
  // Connects the machine's speaker to the audio output; detach before the machine goes.
  void attach(Machine& machine) override;
  void detach() override;
  std::filesystem::path picturesFolder() const override { return picturesFolder_; }

  bool realTime() const override { return true; }
  void waitForClock(Machine& m, Counts until) override;
  void sync(Machine& m) override;
  Counts waitForInput(Machine& m, Counts deadline) override;
  uint32_t realTimeOfDay() const override;
  // The program's state beside its name in the window's title.
  void showStatus(const std::string& status) override;
  // The notice in the title for a few seconds, then the status again.
  void showNotice(const std::string& notice) override;

 private:
  void handle(const SDL_Event& e, Machine& m);
  // Hands input to the machine, noting that some came.
  void post(Machine& m, InputEvent event);
  bool posted_ = false;
  // The virtual time input arriving now is stamped with.
  Counts inputTime(const Machine& m) const;
  // Keeps the wall clock in step with virtual time `until`: sleeps while the
  // program is ahead, fetching input and showing the picture when due.
  void paceTo(Machine& m, Counts until);
  void pump(Machine& m);
  void present(Machine& m, bool force);
  void toggleFullscreen();
  // Puts the window in or out of full screen as `fullscreen_` says: through the
  // window manager, or without one by covering the screen itself.
  void applyFullscreen();
  static void audioCallback(void* self, Uint8* stream, int bytes);
  // Passes speaker changes to the synthesizer, waking the audio output that
  // rests while the speaker is silent and the program waits for keys.
  void speakerChanged(Counts at, const SpeakerState& state) override;
  void restAudioIfSilent();
  // While the program runs, the audio output rests once it has been silent for a while.
  void restAudioAfterSilence();
  // Waits for a device being closed aside to be closed.
  void finishClosingAudio();
  bool openAudio();
  bool audioResting_ = false;
  Pacer::WallTime silentSince_{};

  std::string title_;
  int scale_;
  bool fullscreen_;
  int volume_;
  bool mute_;
  std::filesystem::path settingsFile_;
  Settings remembered_;
  std::filesystem::path picturesFolder_;
  double loudness() const;  // the synth's volume now
  std::unique_ptr<Gamepads> gamepads_;
  void postPadKeys(Machine& m, const std::vector<PadKey>& keys);
  void toggleMute();
  void remember();
  SDL_Window* window_ = nullptr;
  std::string status_, notice_;
  SDL_TimerID noticeTimer_ = 0;  // ends the notice, waking the event wait
  void showTitle();
  // Scales picture rows firstRow..lastRow onto the target; returns the window rows written.
  SDL_Rect scaleOnto(SDL_Surface* window, const SDL_Rect& target, const Framebuffer& frame, int firstRow, int lastRow);
  std::vector<int> columns_;        // picture column of each window column
  int windowW_ = 0, windowH_ = 0;   // the window size the black bars were drawn for
  // The size the window really has, asked again after every change of size:
  // SDL's own may be the size it asked for and never got.
  std::optional<WindowSize> realSize_;
  bool realSizeKnown_ = false;
  bool managed_ = true;   // a window manager answers requests for full screen
  SDL_Rect windowed_{};   // where the window was before it covered the screen itself
  // The window keeps the default size for the picture's width until the user
  // sizes it: the largest whole multiple of that width (--scale's, if given)
  // that fits the desktop at 4:3.
  bool autoSize_ = true;
  int sizedForWidth_ = 0;
  int setW_ = 0, setH_ = 0;  // the size the host asked for last
  bool swallowText_ = false;  // the character of a window key (Alt+S) is not typed
  int defaultMultiple(int pictureWidth) const;
  void sizeForPicture(int pictureWidth);
  std::vector<uint8_t> shown_;      // the picture on screen, to skip unchanged frames
  uint64_t shownVersion_ = 0;
  Pacer pacer_;  // virtual time against the wall clock; read by the audio thread too

  // With PC_TIMING_LOG set, wall-clock moments for measurements: each look at
  // the picture, each picture shown, each key pressed, and the tick count
  // every 256 ticks (see docs/performance.md).
  void logTiming(const char* what, uint64_t value = 0);
  FILE* timingLog_ = nullptr;
  uint64_t loggedTicks_ = 0;

  uint8_t textScan_ = 0;  // the key whose character arrives as text input
  SDL_AudioDeviceID audio_ = 0;
  std::thread audioCloser_;  // closes a resting device; joined before the next is opened
  std::unique_ptr<ToneSynth> synth_;
  Machine* machine_ = nullptr;
  std::unique_ptr<SignalWatch> signals_;  // SIGINT, SIGTERM, SIGHUP close the window
};

}  // namespace platform
