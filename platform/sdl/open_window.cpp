// The native build's host: nothing at all headless, else a window.
#include <cstdio>

#include "platform/host_entry.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/sdl/window_host.h"

namespace platform {

namespace {

class HeadlessHost : public AppHost {};

// The window's size and sound: the options, else the remembered settings.
WindowChoices windowChoices(const ProgramInfo& info, const Options& options) {
  WindowChoices c;
  c.settingsFile = SettingsPath(info.name);
  std::string complaint;
  c.remembered = LoadSettings(c.settingsFile, complaint);
  if (!complaint.empty()) std::fprintf(stderr, "%s: %s\n", info.name.c_str(), complaint.c_str());
  const Settings& r = c.remembered;
  c.scale = options.scale > 0 ? options.scale : r.scale.value_or(0);
  c.fullscreen = options.fullscreen || r.fullscreen.value_or(false);
  c.volume = options.volume.value_or(r.volume.value_or(kDefaultVolume));
  c.mute = options.mute || r.mute.value_or(false);
  c.pads = withChanges(info.padBindings, r.pads);
  c.picturesFolder = PicturesFolder(info.name, r.screenshots);
  return c;
}

}  // namespace

std::unique_ptr<AppHost> openHost(const ProgramInfo& info, const Options& options, std::string& error,
                                  int& exitCode) {
  if (options.headless) return std::make_unique<HeadlessHost>();
  auto window = std::make_unique<WindowHost>(info.name, windowChoices(info, options));
  if (!window->open(error)) {
    exitCode = kExitNoWindow;
    return nullptr;
  }
  return window;
}

// The process ends with the code; nothing else to do.
void sessionOver(int) {}

}  // namespace platform
