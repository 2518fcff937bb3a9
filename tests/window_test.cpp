// The three programs started for a window as a user starts them: without a
// display, with a video driver asked for on purpose, without a sound device,
// and ended by a signal in a real window under an X server (Xvfb) that the test
// starts itself. Before them, the choices of drivers the window host makes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/test_support/png_reader.h"
#include "platform/sdl/gamepads.h"
#include "cometraiders/program.h"
#include "starduel/program.h"
#include "zetstat/shell/program_info.h"
#include "platform/sdl/start_up.h"
#include "platform/test_support/file_text.h"
#include "window_process.h"

namespace platform {
namespace {

using namespace window_tests;

// --- the choices, on environments made up for them ---------------------------------

Environment environmentOf(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  };
}

struct VideoCase {
  std::map<std::string, std::string> env;
  bool userChoice;
  std::string drivers;
  std::string noDisplay;
};

TEST(VideoDrivers, OnlyThoseOfTheDisplaysTheEnvironmentNames) {
  const VideoCase cases[] = {
      {{}, false, "", "DISPLAY is not set"},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false, "", "DISPLAY is not set"},
      {{{"DISPLAY", ":0"}}, false, "x11", ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}, false, "wayland", ""},
      {{{"WAYLAND_DISPLAY", "/run/w.sock"}}, false, "wayland", ""},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, "", "DISPLAY is not set, and WAYLAND_DISPLAY needs XDG_RUNTIME_DIR"},
      {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
       false, "x11,wayland", ""},
      {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, "x11", ""},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, true, "", ""},
      {{{"SDL_VIDEODRIVER", "kmsdrm"}, {"DISPLAY", ":0"}}, true, "", ""},
      {{{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ":0"}}, false, "x11", ""},
  };
  for (const VideoCase& c : cases) {
    VideoChoice choice = chooseVideoDrivers(environmentOf(c.env));
    std::string name;
    for (auto& [k, v] : c.env) name += k + "=" + v + " ";
    EXPECT_EQ(choice.userChoice, c.userChoice) << name;
    EXPECT_EQ(choice.drivers, c.drivers) << name;
    EXPECT_EQ(choice.noDisplay, c.noDisplay) << name;
  }
}

TEST(VideoDrivers, AnUnreachableDisplayIsNamed) {
  EXPECT_EQ(unreachableDisplay(environmentOf({{"DISPLAY", ":42"}})), "cannot connect to DISPLAY :42");
  EXPECT_EQ(unreachableDisplay(environmentOf({{"DISPLAY", ":42"}, {"WAYLAND_DISPLAY", "/w"}})),
            "cannot connect to DISPLAY :42 or WAYLAND_DISPLAY /w");
  EXPECT_TRUE(showsNothing("offscreen"));
  EXPECT_TRUE(showsNothing("dummy"));
  EXPECT_FALSE(showsNothing("x11"));
  EXPECT_FALSE(showsNothing("wayland"));
  EXPECT_FALSE(showsNothing("kmsdrm"));
}

TEST(AudioDrivers, SoundServersFirstAndAlsaOnlyWithACard) {
  EXPECT_EQ(chooseAudioDrivers(environmentOf({}), false), "pulseaudio,pipewire");
  EXPECT_EQ(chooseAudioDrivers(environmentOf({}), true), "pulseaudio,pipewire,alsa");
  EXPECT_EQ(chooseAudioDrivers(environmentOf({{"SDL_AUDIODRIVER", "alsa"}}), false), "");
  EXPECT_EQ(chooseAudioDrivers(environmentOf({{"SDL_AUDIODRIVER", ""}}), false), "pulseaudio,pipewire");
}

TEST(AudioDrivers, ASoundCardIsANumberedEntryOfTheKernelsList) {
  EXPECT_FALSE(soundCardListed(""));
  EXPECT_FALSE(soundCardListed("--- no soundcards ---\n"));
  EXPECT_TRUE(soundCardListed(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                              "                      HDA Intel PCH at 0xf7f10000 irq 30\n"));
  EXPECT_TRUE(soundCardListed("--- x\n 1 [Device         ]: USB-Audio - USB Audio Device"));
  EXPECT_FALSE(soundCardListed("                      HDA Intel PCH at 0xf7f10000 irq 30\n"));
}

// --- game controllers -----------------------------------------------------------------

// Lets SDL deliver what the virtual controllers did and turns it into keys.
void pumpPads(Gamepads& pads, std::vector<PadKey>& keys) {
  SDL_Event e;
  for (int i = 0; i < 4; ++i) {
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) pads.handle(e, keys);
  }
}

// SDL's virtual controllers, plugged in and out: the first is pad 1, the
// second pad 2, a button and the stick give their keys, unplugging lets go.
TEST(Gamepads, VirtualControllersPlayAsPadsOneAndTwo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // controllers need no display
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  {
    Gamepads pads({{1, PadControl::A, "e"}, {1, PadControl::Left, "a"}, {2, PadControl::A, "KP9"},
                   {2, PadControl::Start, "F2"}});
    ASSERT_TRUE(pads.open()) << SDL_GetError();
    std::vector<PadKey> keys;
    auto pump = [&] { pumpPads(pads, keys); };
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    pump();
    SDL_Joystick* one = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* two = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_TRUE(one && two) << "the controllers were not opened";
    EXPECT_EQ(pads.padOf(SDL_JoystickInstanceID(one)), 1);
    EXPECT_EQ(pads.padOf(SDL_JoystickInstanceID(two)), 2);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(one, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    SDL_JoystickSetVirtualButton(one, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    std::string seen;
    for (const PadKey& k : keys) seen += (k.down ? "+" : "-") + k.key + " ";
    EXPECT_NE(seen.find("+KP9"), std::string::npos) << seen;
    EXPECT_NE(seen.find("+F2"), std::string::npos) << seen;
    EXPECT_NE(seen.find("+a"), std::string::npos) << seen;
    EXPECT_NE(seen.find("+e"), std::string::npos) << seen;
    keys.clear();
    SDL_JoystickDetachVirtual(first);
    pump();
    seen.clear();
    for (const PadKey& k : keys) seen += (k.down ? "+" : "-") + k.key + " ";
    EXPECT_NE(seen.find("-a"), std::string::npos) << "unplugged: its keys let go: " << seen;
    EXPECT_NE(seen.find("-e"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("KP9"), std::string::npos) << "the other pad plays on: " << seen;
    SDL_JoystickDetachVirtual(second);
    pump();
  }
  SDL_Quit();
  unsetenv("SDL_VIDEODRIVER");
}

// Each program's own bindings through SDL's virtual controllers: every
// control of every pad gives the key the program declares for it.
TEST(Gamepads, EachProgramsBindingsThroughVirtualControllers) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  const std::pair<const char*, const ProgramInfo*> programs[] = {
      {"zetstat", &zetstat::ZetstatProgramInfo()},
      {"starduel", &starduel::StarduelInfo()},
      {"cometraiders", &cometraiders::kProgramInfo}};
  const std::pair<PadControl, SDL_GameControllerButton> buttons[] = {
      {PadControl::A, SDL_CONTROLLER_BUTTON_A},           {PadControl::B, SDL_CONTROLLER_BUTTON_B},
      {PadControl::X, SDL_CONTROLLER_BUTTON_X},           {PadControl::Y, SDL_CONTROLLER_BUTTON_Y},
      {PadControl::Back, SDL_CONTROLLER_BUTTON_BACK},     {PadControl::Start, SDL_CONTROLLER_BUTTON_START},
      {PadControl::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {PadControl::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {PadControl::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},    {PadControl::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {PadControl::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {PadControl::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
  for (const auto& [name, info] : programs) {
    Gamepads pads(info->padBindings);
    ASSERT_TRUE(pads.open()) << SDL_GetError();
    std::vector<PadKey> keys;
    auto pump = [&] { pumpPads(pads, keys); };
    int device[2];
    for (int& d : device)
      d = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    pump();
    int bound = 0;
    for (int pad = 1; pad <= 2; ++pad) {
      SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device[pad - 1]));
      ASSERT_NE(j, nullptr) << name;
      for (const auto& [control, button] : buttons) {
        keys.clear();
        SDL_JoystickSetVirtualButton(j, button, 1);
        pump();
        SDL_JoystickSetVirtualButton(j, button, 0);
        pump();
        const PadBinding* b = findBinding(info->padBindings, pad, control);
        if (!b) {
          EXPECT_TRUE(keys.empty()) << name << " pad " << pad << " " << padControlName(control);
          continue;
        }
        ++bound;
        ASSERT_EQ(keys.size(), 2u) << name << " pad " << pad << " " << padControlName(control);
        EXPECT_EQ(keys[0].key, b->key);
        EXPECT_TRUE(keys[0].down);
        EXPECT_FALSE(keys[1].down);
        EXPECT_NE(findKey(keys[0].key), nullptr) << keys[0].key;
      }
    }
    EXPECT_GT(bound, 0) << name;
    for (int d : device) SDL_JoystickDetachVirtual(d);
    pump();
  }
  SDL_Quit();
  unsetenv("SDL_VIDEODRIVER");
}

// --- the programs as processes ----------------------------------------------------------

struct Program {
  const char* name;
  const char* path;
  const char* script;  // a key script that ends the session soon (exit code 3)
};
const Program kPrograms[] = {
    {"zetstat", ZETSTAT_PATH, ""},  // ends at its first wait for a key
    {"starduel", STARDUEL_PATH, "wait 20"},
    {"cometraiders", COMETRAIDERS_PATH, "wait 200"},
};
void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }

// A display number no X server listens on.
std::string freeDisplay() {
  for (int n = 4242;; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
}

TEST(Help, EachProgramNamesItsKeysTheSharedVersionAndTheExitCodeForNoWindow) {
  for (const Program& program : kPrograms) {
    Folder folder;
    Process p(program.path, {"--help"}, environmentWith({}), folder, "help.txt");
    Outcome o = p.finish(std::chrono::seconds(10));
    ASSERT_TRUE(o.exited) << describe(o);
    EXPECT_EQ(o.code, 0);
    const std::string help = platform::readWholeFile(folder / "help.txt");
    EXPECT_NE(help.find("exit codes:\n"), std::string::npos) << program.name;
    EXPECT_NE(help.find("\n  1 no window could be opened"), std::string::npos) << program.name << "\n" << help;
    EXPECT_NE(help.find("keys:\n"), std::string::npos) << program.name << ": its keys";
    EXPECT_EQ(help.find("default default"), std::string::npos) << program.name;
    EXPECT_NE(help.find(std::string(program.name) + " " PROGRAMS_VERSION ":"), std::string::npos)
        << program.name << ": one version for all";
  }
}

// --- without a display ------------------------------------------------------------------

struct DisplayCase {
  const char* name;
  std::vector<std::string> env;  // "{folder}" stands for a folder of the test, "{free}" for freeDisplay()
  const char* reason;            // "{free}" as in env
};
const DisplayCase kDisplayCases[] = {
    {"NothingSet", {}, "DISPLAY is not set"},
    {"NoXServer", {"DISPLAY={free}"}, "cannot connect to DISPLAY {free}"},
    {"WaylandWithoutRuntimeFolder", {"WAYLAND_DISPLAY=wayland-0"},
     "DISPLAY is not set, and WAYLAND_DISPLAY needs XDG_RUNTIME_DIR"},
    {"NoWaylandServer", {"WAYLAND_DISPLAY=wayland-test", "XDG_RUNTIME_DIR={folder}"},
     "cannot connect to WAYLAND_DISPLAY wayland-test"},
};
void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

std::string substituted(std::string text, const std::string& display, const std::string& runtime) {
  for (auto [from, to] : {std::pair<std::string, std::string>{"{free}", display}, {"{folder}", runtime}})
    if (size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class NoDisplay : public ::testing::TestWithParam<std::tuple<Program, DisplayCase>> {};

TEST_P(NoDisplay, EndsAtOnceWithOneLineAndExitCodeOne) {
  const auto& [program, c] = GetParam();
  Folder folder;
  const std::string display = freeDisplay();
  std::vector<std::string> extra;
  for (const std::string& e : c.env) extra.push_back(substituted(e, display, folder.path().string()));
  Process p(program.path, {}, environmentWith(extra), folder);
  Outcome o = p.finish(std::chrono::seconds(10));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 1) << describe(o);
  EXPECT_LT(o.seconds, 1.0) << describe(o);
  EXPECT_EQ(o.errors, std::string(program.name) + ": no display to open a window on (" +
                          substituted(c.reason, display, "") + "); use --headless to run without one\n");
}

INSTANTIATE_TEST_SUITE_P(, NoDisplay, ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::ValuesIn(kDisplayCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A driver asked for on purpose is used, even one that shows nothing.
class AskedDriver : public ::testing::TestWithParam<std::tuple<Program, std::string>> {};

TEST_P(AskedDriver, IsUsed) {
  const auto& [program, driver] = GetParam();
  Folder folder;
  std::ofstream(folder / "keys.txt") << program.script;
  Process p(program.path, {"--keys", "keys.txt"},
            environmentWith({std::string("SDL_VIDEODRIVER=") + driver, "SDL_AUDIODRIVER=dummy"}), folder);
  Outcome o = p.finish(std::chrono::seconds(20));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 3) << describe(o);  // the key script ran out in the window
  EXPECT_EQ(o.errors, "");
}

INSTANTIATE_TEST_SUITE_P(, AskedDriver,
                         ::testing::Values(std::tuple<Program, std::string>{kPrograms[0], "offscreen"},
                                           std::tuple<Program, std::string>{kPrograms[1], "dummy"},
                                           std::tuple<Program, std::string>{kPrograms[2], "offscreen"}),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// --- in a real window ---------------------------------------------------------------------

// Without a sound device standard error holds at most the host's one line about
// it; with ALSA asked for and no card, that line and none of the library's.
class WithoutSound : public InWindow, public ::testing::WithParamInterface<std::tuple<Program, std::string>> {};

TEST_P(WithoutSound, SaysSoInOneLineAtMost) {
  const auto& [program, driver] = GetParam();
  Folder folder;
  std::ofstream(folder / "keys.txt") << program.script;
  std::vector<std::string> extra{displayVariable()};
  if (!driver.empty()) extra.push_back(std::string("SDL_AUDIODRIVER=") + driver);
  Process p(program.path, {"--keys", "keys.txt", "--scale", "1"}, environmentWith(extra), folder);
  Outcome o = p.finish(std::chrono::seconds(30));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 3) << describe(o);
  const std::string noSound = std::string(program.name) + ": no sound device; running without sound";
  auto lines = linesOf(o.errors);
  EXPECT_LE(lines.size(), 1u) << o.errors;
  for (const std::string& line : lines) EXPECT_EQ(line, noSound);
  if (driver == "alsa" && !soundCardPresent()) {
    EXPECT_EQ(o.errors, noSound + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(, WithoutSound, ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::Values("", "alsa")),
                         [](const auto& info) {
                           std::string driver = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" + (driver.empty() ? "chosen" : driver);
                         });

// SIGINT, SIGTERM and SIGHUP end a window session as closing the window does:
// exit code 0 and the --screenshot written.
class Signalled : public InWindow, public ::testing::WithParamInterface<std::tuple<Program, int>> {};

TEST_P(Signalled, EndsAsClosingTheWindowDoes) {
  const auto& [program, signal] = GetParam();
  Folder folder;
  const fs::path timing = folder / "timing.log";
  Process p(program.path, {"--screenshot", "window.png", "--scale", "1"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string()}), folder);
  // The window shows its first picture.
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (platform::readWholeFile(timing).find("present") == std::string::npos && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(platform::readWholeFile(timing).find("present"), std::string::npos) << describe(p.finish(std::chrono::seconds(0)));
  ASSERT_EQ(kill(p.pid(), signal), 0);
  Outcome o = p.finish(std::chrono::seconds(10));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 0) << describe(o);
  EXPECT_EQ(o.errors, "");
  int width = 0, height = 0;
  std::vector<uint32_t> window;
  ASSERT_TRUE(readPng((folder / "window.png").string(), width, height, window));
  EXPECT_GE(width, 640);
  EXPECT_GE(height, 200);
  if (std::string(program.name) == "zetstat") {
    // zetstat waits for a key on its main screen: the picture of the signal's
    // moment is the one a headless run shows at that wait.
    std::ofstream(folder / "none.keys") << "";
    Process headless(program.path, {"--headless", "--keys", "none.keys", "--screenshot", "headless.png"},
                     environmentWith({}), folder);
    Outcome h = headless.finish(std::chrono::seconds(20));
    ASSERT_EQ(h.code, 3) << describe(h);
    int w = 0, hh = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(readPng((folder / "headless.png").string(), w, hh, expected));
    EXPECT_EQ(w, width);
    EXPECT_EQ(hh, height);
    EXPECT_TRUE(window == expected) << "the window's last picture differs from the main screen";
  }
}

// The window takes the default size for the picture's own width: a 720-pixel
// Hercules picture gets a window at least 720 pixels wide at 4:3, and
// PrintScreen saves the picture as the window shows it (720 x 540), with
// Shift the mode's own pixels, into the user's pictures folder (as
// user-dirs.dirs names it), in a folder of the program's.
TEST_F(InWindow, AHerculesWindowIsAtLeastItsPicturesWidthAndPrintScreenSavesFourThirds) {
  Folder folder;
  const fs::path timing = folder / "timing.log";
  std::ofstream(folder / "keys.txt") << "PrintScreen wait 50 down LShift PrintScreen up LShift wait 50";
  fs::create_directories(folder / "config");
  std::ofstream(folder / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Immagini\"\n";
  Process p(ZETSTAT_PATH, {"--adapter", "hercules", "--keys", "keys.txt"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string(),
                             "XDG_DATA_HOME=" + (folder / "data").string(), "HOME=" + folder.path().string(),
                             "XDG_CONFIG_HOME=" + (folder / "config").string()}),
            folder);
  Outcome o = p.finish(std::chrono::seconds(30));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 3) << describe(o);
  // The last size the window was drawn at.
  int width = 0, height = 0;
  for (const std::string& line : linesOf(platform::readWholeFile(timing)))
    if (line.rfind("window ", 0) == 0) std::sscanf(line.c_str(), "window %d %d", &width, &height);
  EXPECT_GE(width, 720) << platform::readWholeFile(timing);
  EXPECT_EQ(width % 720, 0) << "a whole multiple of the picture's width";
  EXPECT_EQ(height, width * 3 / 4);
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;
  const fs::path pictures = folder / "Immagini/zetstat";
  EXPECT_FALSE(fs::exists(folder / "zetstat-001.png")) << "not in the folder the program was started in";
  ASSERT_TRUE(readPng((pictures / "zetstat-001.png").string(), w, h, rgb)) << describe(o);
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 540);
  ASSERT_TRUE(readPng((pictures / "zetstat-002.png").string(), w, h, rgb));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 348);
}

// Remembered settings come from the user's configuration folder; a damaged
// file is one line on standard error and the program runs on, the file left
// as it was.
TEST_F(InWindow, ADamagedSettingsFileIsOneLineAndLeftAlone) {
  Folder folder;
  fs::create_directories(folder / "config/cometraiders");
  std::ofstream(folder / "config/cometraiders/settings") << "volume = loud\n";
  std::ofstream(folder / "keys.txt") << "wait 100";
  Process p(COMETRAIDERS_PATH, {"--keys", "keys.txt"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy",
                             "XDG_CONFIG_HOME=" + (folder / "config").string()}),
            folder);
  Outcome o = p.finish(std::chrono::seconds(30));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 3) << describe(o);
  EXPECT_EQ(o.errors, "cometraiders: settings file " + (folder / "config/cometraiders/settings").string() +
                          " ignored: line 1: volume must be a number from 0 to 100\n");
  EXPECT_EQ(platform::readWholeFile(folder / "config/cometraiders/settings"), "volume = loud\n");
}

// PrintScreen typed into a game's window saves into the user's pictures
// folder, and the window's title names the file for a few seconds.
TEST_F(InWindow, PrintScreenIsNamedInTheTitleForAFewSeconds) {
  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  Folder folder;
  const fs::path timing = folder / "timing.log";
  Process p(STARDUEL_PATH, {"--scale", "1"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string(),
                             "HOME=" + folder.path().string(), "XDG_CONFIG_HOME=" + (folder / "config").string()}),
            folder);
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (platform::readWholeFile(timing).find("present") == std::string::npos && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Folder tool;
  auto xdotool = [&](std::vector<std::string> args) {
    Process x("/usr/bin/xdotool", args, environmentWith({displayVariable()}), tool);
    return x.finish(std::chrono::seconds(10)).code;
  };
  // Polls until a window has a title matching `pattern`; the seconds it took, or -1.
  auto titled = [&](const std::string& pattern, double seconds) {
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
      if (xdotool({"search", "--name", pattern}) == 0) return std::chrono::duration<double>(Clock::now() - start).count();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1.0;
  };
  ASSERT_EQ(xdotool({"search", "--sync", "--name", "^starduel$", "windowfocus", "--sync", "key", "Print"}), 0);
  const fs::path picture = folder / "Pictures/starduel/starduel-001.png";
  const std::string saved = "^starduel - saved " + picture.string() + "$";
  EXPECT_GE(titled(saved, 5), 0) << "the title does not name " << picture;
  const double shown = titled("^starduel$", 10);
  EXPECT_GE(shown, 2) << "the notice went too soon";
  EXPECT_LT(shown, 8) << "the notice stayed";
  kill(p.pid(), SIGTERM);
  Outcome o = p.finish(std::chrono::seconds(10));
  EXPECT_TRUE(o.exited) << describe(o);
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;
  ASSERT_TRUE(readPng(picture.string(), w, h, rgb)) << describe(o);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

// A session played in a real window with keys from the X server (xdotool, as a
// keyboard would send them: presses, keys held long enough to repeat, typing,
// the window losing its focus while a key is held),
// with the program stopped for a while so that it falls behind real time, and
// ended by closing (SIGTERM): its --record replayed headless ends on exactly
// the same picture and trace.
struct Played {
  const char* program;
  const char* path;
  std::vector<std::vector<std::string>> steps;  // xdotool commands; {"stall", MS}; {"sleep", MS}
};
void PrintTo(const Played& p, std::ostream* out) { *out << p.program; }

const Played kPlayed[] = {
    {"zetstat", ZETSTAT_PATH,
     {{"key", "Down"}, {"key", "Down"}, {"sleep", "300"}, {"keydown", "Down"}, {"sleep", "700"}, {"keyup", "Down"},
      {"stall", "400"}, {"type", "--delay", "60", "ab1"}, {"key", "Up"}, {"key", "Return"}, {"sleep", "300"},
      {"key", "Escape"}}},
    {"starduel", STARDUEL_PATH,
     {{"key", "Return"}, {"sleep", "300"}, {"keydown", "Left"}, {"sleep", "700"}, {"keyup", "Left"},
      {"key", "space"}, {"stall", "400"}, {"keydown", "Up"}, {"key", "Return"}, {"sleep", "300"}, {"keyup", "Up"},
      {"key", "Tab"}}},
    {"cometraiders", COMETRAIDERS_PATH,
     {{"key", "Return"}, {"sleep", "300"}, {"keydown", "Left"}, {"sleep", "700"}, {"keyup", "Left"},
      {"key", "space"}, {"key", "p"}, {"sleep", "400"}, {"key", "p"}, {"stall", "400"}, {"keydown", "Right"},
      {"key", "space"}, {"sleep", "300"}, {"keyup", "Right"},
      // Focus lost while a key is held: the window lets go of it.
      {"keydown", "Left"}, {"sleep", "200"}, {"search", "--name", "cometraiders", "windowunmap", "--sync"},
      {"sleep", "300"}, {"search", "--name", "cometraiders", "windowmap", "--sync"},
      {"search", "--name", "cometraiders", "windowfocus", "--sync"}, {"keyup", "Left"}, {"sleep", "200"}}},
};

class Recorded : public InWindow, public ::testing::WithParamInterface<Played> {};

TEST_P(Recorded, ReplaysHeadlessToTheSamePictureAndTrace) {
  const Played& played = GetParam();
  if (access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  Folder folder;
  const fs::path timing = folder / "timing.log";
  const std::string data = "XDG_DATA_HOME=" + (folder / "data").string();
  Process p(played.path, {"--record", "session.keys", "--screenshot", "window.png", "--trace", "window.trace",
                          "--scale", "1"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string(), data}),
            folder);
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (platform::readWholeFile(timing).find("present") == std::string::npos && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(platform::readWholeFile(timing).find("present"), std::string::npos) << describe(p.finish(std::chrono::seconds(0)));
  Folder tool;  // xdotool's own output stays out of the program's folder
  auto xdotool = [&](std::vector<std::string> args) {
    Process x("/usr/bin/xdotool", args, environmentWith({displayVariable()}), tool);
    Outcome o = x.finish(std::chrono::seconds(10));
    EXPECT_EQ(o.code, 0) << describe(o);
  };
  xdotool({"search", "--sync", "--name", played.program, "windowfocus", "--sync"});
  for (const auto& step : played.steps) {
    if (step[0] == "sleep" || step[0] == "stall") {
      // Stopped, the program falls behind the wall clock by more than it makes up.
      if (step[0] == "stall") {
        ASSERT_EQ(kill(p.pid(), SIGSTOP), 0);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(step[1])));
      if (step[0] == "stall") {
        ASSERT_EQ(kill(p.pid(), SIGCONT), 0);
      }
    } else {
      xdotool(step);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(p.pid(), SIGTERM);
  Outcome o = p.finish(std::chrono::seconds(10));
  ASSERT_TRUE(o.exited) << describe(o);
  const std::string recording = platform::readWholeFile(folder / "session.keys");
  // Keys went through the window: presses and releases, and characters typed.
  EXPECT_NE(recording.find(" up "), std::string::npos) << recording;

  Process replay(played.path, {"--headless", "--keys", "session.keys", "--screenshot", "headless.png", "--trace",
                               "headless.trace"},
                 environmentWith({data}), folder);
  Outcome r = replay.finish(std::chrono::seconds(60));
  ASSERT_TRUE(r.exited) << describe(r);
  EXPECT_EQ(r.code, o.code) << describe(r) << recording;
  EXPECT_EQ(platform::readWholeFile(folder / "headless.trace"), platform::readWholeFile(folder / "window.trace")) << recording;
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> window, headless;
  ASSERT_TRUE(readPng((folder / "window.png").string(), w1, h1, window));
  ASSERT_TRUE(readPng((folder / "headless.png").string(), w2, h2, headless));
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(h1, h2);
  EXPECT_TRUE(window == headless) << "the replay ends on another picture\n" << recording;
}

INSTANTIATE_TEST_SUITE_P(, Recorded, ::testing::ValuesIn(kPlayed),
                         [](const auto& info) { return std::string(info.param.program); });

// A demo played in a window starts from the Num Lock its script names, as its
// headless replay does, whatever the keyboard's is (the X server's keyboard
// starts with it off): the keypad's keys are arrows or digits alike in both,
// and both end on the same picture.
class DemoNumLock : public InWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoNumLock, IsTheScriptsAsInTheHeadlessReplay) {
  const bool on = GetParam();
  Folder folder;
  const std::string data = "XDG_DATA_HOME=" + (folder / "data").string();
  // On zetstat's menu bar the keypad's 6 moves to the next menu as Right, and
  // is refused as the digit.
  auto script = [](bool lock) { return std::string("numlock ") + (lock ? "on" : "off") + "\nF10 KP6\n"; };
  std::ofstream(folder / "demo.keys") << script(on);
  std::ofstream(folder / "other.keys") << script(!on);
  Process window(ZETSTAT_PATH, {"--keys", "demo.keys", "--screenshot", "window.png", "--scale", "1"},
                 environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy", data}), folder);
  Outcome o = window.finish(std::chrono::seconds(30));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 3) << describe(o);
  for (const char* name : {"demo", "other"}) {
    Process headless(ZETSTAT_PATH, {"--headless", "--keys", std::string(name) + ".keys", "--screenshot",
                                    std::string(name) + ".png"},
                     environmentWith({data}), folder);
    Outcome h = headless.finish(std::chrono::seconds(20));
    ASSERT_EQ(h.code, 3) << describe(h);
  }
  std::map<std::string, std::vector<uint32_t>> pictures;
  for (const char* name : {"window", "demo", "other"}) {
    int width = 0, height = 0;
    ASSERT_TRUE(readPng((folder / (std::string(name) + ".png")).string(), width, height, pictures[name])) << name;
  }
  EXPECT_FALSE(pictures["demo"] == pictures["other"]) << "the keys give the same picture with either Num Lock";
  EXPECT_TRUE(pictures["window"] == pictures["demo"]) << "the window played the keypad with another Num Lock";
}

INSTANTIATE_TEST_SUITE_P(, DemoNumLock, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "NumLockOn" : "NumLockOff"); });

// A recording that cannot be written ends the program at once, in one line.
TEST_F(InWindow, ARecordingThatCannotBeWrittenIsSaidAtTheStart) {
  Folder folder;
  Process p(STARDUEL_PATH, {"--record", "missing/session.keys"},
            environmentWith({displayVariable(), "SDL_AUDIODRIVER=dummy"}), folder);
  Outcome o = p.finish(std::chrono::seconds(10));
  ASSERT_TRUE(o.exited) << describe(o);
  EXPECT_EQ(o.code, 2);
  EXPECT_EQ(o.errors, "starduel: cannot write the recording missing/session.keys: No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(, Signalled,
                         ::testing::Combine(::testing::ValuesIn(kPrograms), ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  sigabbrev_np(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace platform
