// The games' windows used as a player uses them, on X servers of the tests'
// own: full screen and back on a 1920 x 1080 screen with and without a window
// manager, many closes with full-screen changes under one, and a paused match
// that rests.
#include <gtest/gtest.h>

#include <fstream>

#include "window_process.h"
#include "x_screen.h"

namespace platform {
namespace {

using namespace window_tests;

bool hasXdotool() { return access("/usr/bin/xdotool", X_OK) == 0; }

// xdotool on `display`; its output stays in a folder of its own.
int xdotool(const std::string& display, const std::vector<std::string>& args) {
  Folder tool;
  Process x("/usr/bin/xdotool", args, environmentWith({"DISPLAY=" + display}), tool);
  return x.finish(std::chrono::seconds(10)).code;
}

// Waits until `ready` holds, for at most `limit`.
template <class Ready>
bool waitFor(Ready ready, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

// The program's first picture has been shown.
bool waitForFirstPicture(const fs::path& timing) {
  return waitFor([&] { return platform::readWholeFile(timing).find("present") != std::string::npos; },
                 std::chrono::seconds(20));
}

// The smallest rectangle holding every lit pixel of the screen inside `area`.
ScreenRect litPart(const ScreenPicture& screen, const ScreenRect& area) {
  int left = area.x + area.w, right = area.x - 1, top = area.y + area.h, bottom = area.y - 1;
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, screen.height); ++y)
    for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, screen.width); ++x)
      if (screen.rgb[size_t(y) * screen.width + x] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return ScreenRect{left, top, right - left + 1, bottom - top + 1};
}

// The largest 4:3 rectangle centred in `window`, where the picture belongs.
ScreenRect pictureArea(const ScreenRect& window) {
  ScreenRect r{0, 0, window.w, window.w * 3 / 4};
  if (r.h > window.h) r = ScreenRect{0, 0, window.h * 4 / 3, window.h};
  return ScreenRect{window.x + (window.w - r.w) / 2, window.y + (window.h - r.h) / 2, r.w, r.h};
}

std::string describe(const ScreenRect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
}

// starduel's picture reaches nearly to every edge (stars from 8 pixels in,
// the menu bar along the bottom): what is lit inside the window fills its
// picture area, and nothing beside it (the black bars) is lit.
bool showsWholePicture(const std::string& display, const std::string& title, std::string& seen) {
  const auto window = windowOnScreen(display, title);
  const auto screen = grabScreen(display);
  if (!window || !screen) {
    seen = "no window";
    return false;
  }
  const ScreenRect area = pictureArea(*window), lit = litPart(*screen, *window);
  seen = "window " + describe(*window) + ", picture area " + describe(area) + ", lit " + describe(lit);
  const int marginX = area.w / 20, marginY = area.h / 20;
  return lit.x >= area.x && lit.x < area.x + marginX && lit.x + lit.w <= area.x + area.w &&
         lit.x + lit.w > area.x + area.w - marginX && lit.y >= area.y && lit.y < area.y + marginY &&
         lit.y + lit.h <= area.y + area.h && lit.y + lit.h > area.y + area.h - marginY;
}

struct Desk {
  const char* name;
  bool windowManager;
};
void PrintTo(const Desk& d, std::ostream* out) { *out << d.name; }
const Desk kDesks[] = {{"BareXServer", false}, {"Openbox", true}};

class FullScreen : public ::testing::TestWithParam<Desk> {};

// Alt+Enter on a 1920 x 1080 screen: the window covers the screen and shows
// the whole 4:3 picture centred in it; Alt+Enter again: back to its size
// before, with the whole picture again.
TEST_P(FullScreen, ShowsTheWholePictureCentredAndComesBackWhole) {
  if (!hasXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  VirtualDisplay x("1920x1080x24", GetParam().windowManager);
  if (x.display().empty()) GTEST_SKIP() << x.problem();
  Folder folder;
  const fs::path timing = folder / "timing.log";
  Process p(STARDUEL_PATH, {},
            environmentWith({"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string(),
                             "XDG_CONFIG_HOME=" + (folder / "config").string()}),
            folder);
  ASSERT_TRUE(waitForFirstPicture(timing)) << describe(p.finish(std::chrono::seconds(0)));
  ASSERT_EQ(xdotool(x.display(), {"search", "--sync", "--name", "^starduel$", "windowfocus", "--sync"}), 0);
  std::string seen;
  ASSERT_TRUE(waitFor([&] { return showsWholePicture(x.display(), "starduel", seen); })) << seen;
  const ScreenRect before = *windowOnScreen(x.display(), "starduel");

  ASSERT_EQ(xdotool(x.display(), {"key", "alt+Return"}), 0);
  EXPECT_TRUE(waitFor([&] {
    const auto window = windowOnScreen(x.display(), "starduel");
    return window && window->w == 1920 && window->h == 1080 && showsWholePicture(x.display(), "starduel", seen);
  })) << "full screen: " << seen;

  ASSERT_EQ(xdotool(x.display(), {"key", "alt+Return"}), 0);
  EXPECT_TRUE(waitFor([&] {
    const auto window = windowOnScreen(x.display(), "starduel");
    return window && window->w == before.w && window->h == before.h &&
           showsWholePicture(x.display(), "starduel", seen);
  })) << "back from full screen, as " << describe(before) << " before: " << seen;
  EXPECT_EQ(platform::readWholeFile(folder / "config/starduel/settings").find("fullscreen = yes"), std::string::npos);

  kill(p.pid(), SIGTERM);
  Outcome o = p.finish(std::chrono::seconds(10));
  EXPECT_EQ(o.code, 0) << describe(o);
}

INSTANTIATE_TEST_SUITE_P(, FullScreen, ::testing::ValuesIn(kDesks),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a window manager, each game started, put in full screen and back and
// closed with Alt+F4 in quick succession, twenty times: every close ends with
// 0 and says nothing, though the window manager's answers to the full-screen
// changes still come in as the window goes.
TEST(Closing, EveryCloseAfterFullScreenEndsWithZero) {
  if (!hasXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  VirtualDisplay x("1920x1080x24", true);
  if (x.display().empty()) GTEST_SKIP() << x.problem();
  const std::pair<const char*, const char*> games[] = {{"starduel", STARDUEL_PATH},
                                                       {"cometraiders", COMETRAIDERS_PATH}};
  for (int round = 0; round < 20; ++round) {
    const auto& [name, path] = games[round % 2];
    SCOPED_TRACE(std::string(name) + ", close " + std::to_string(round + 1));
    Folder folder;
    const fs::path timing = folder / "timing.log";
    Process p(path, {"--scale", "1"},
              environmentWith({"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy",
                               "PC_TIMING_LOG=" + timing.string(), "XDG_CONFIG_HOME=" + (folder / "config").string()}),
              folder);
    ASSERT_TRUE(waitForFirstPicture(timing)) << describe(p.finish(std::chrono::seconds(0)));
    const std::string title = std::string("^") + name + "$";
    ASSERT_EQ(xdotool(x.display(), {"search", "--sync", "--name", title, "windowfocus", "--sync"}), 0);
    for (const char* key : {"alt+Return", "alt+Return", "alt+F4"}) {
      ASSERT_EQ(xdotool(x.display(), {"key", key}), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Outcome o = p.finish(std::chrono::seconds(10));
    ASSERT_TRUE(o.exited) << describe(o);
    EXPECT_EQ(o.code, 0) << describe(o);
    EXPECT_EQ(o.errors, "");
  }
}

// Run time of all the process's threads, from the scheduler's own accounting.
uint64_t runNanoseconds(pid_t pid) {
  uint64_t total = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream in(task.path() / "schedstat");
    uint64_t ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

bool audioThreadRunning(pid_t pid) {
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
    if (platform::readWholeFile(task.path() / "comm").rfind("SDLAudio", 0) == 0) return true;
  return false;
}

// The CPU limits are the release build's: a build with the sanitizers (and
// the fuzzer's coverage) does several times the work for each picture.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(PLATFORM_SANITIZED)
constexpr double kBuildCostFactor = 3;
#else
constexpr double kBuildCostFactor = 1;
#endif

// A starduel match paused with the planet shown: the title says so, the
// silent speaker's audio device is closed and the window costs next to
// nothing while the planet turns.
TEST(PausedMatch, WithThePlanetNamesThePauseAndRests) {
  if (!hasXdotool()) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps.sh)";
  VirtualDisplay& x = VirtualDisplay::get();
  if (x.display().empty()) GTEST_SKIP() << x.problem();
  Folder folder;
  const fs::path timing = folder / "timing.log";
  Process p(STARDUEL_PATH, {"--scale", "1"},
            environmentWith({"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "PC_TIMING_LOG=" + timing.string(),
                             "XDG_CONFIG_HOME=" + (folder / "config").string()}),
            folder);
  ASSERT_TRUE(waitForFirstPicture(timing)) << describe(p.finish(std::chrono::seconds(0)));
  ASSERT_EQ(xdotool(x.display(), {"search", "--sync", "--name", "^starduel$", "windowfocus", "--sync"}), 0);
  // The games read function keys in their timer tick: each is held 100 ms. A
  // photon torpedo (E) clicks the speaker before the pause.
  for (const char* key : {"F5", "F2", "e", "F7"}) {
    ASSERT_EQ(xdotool(x.display(), {"keydown", key}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(xdotool(x.display(), {"keyup", key}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_TRUE(waitFor([&] { return windowOnScreen(x.display(), "starduel - paused: F7 continues").has_value(); }));
  // The audio device rests after a second of silence.
  EXPECT_TRUE(waitFor([&] { return !audioThreadRunning(p.pid()); }, std::chrono::seconds(3)));
  const uint64_t before = runNanoseconds(p.pid());
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const double share = double(runNanoseconds(p.pid()) - before) /
                       double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
  EXPECT_LE(share, 0.006 * kBuildCostFactor) << "of one core";
  EXPECT_NE(platform::readWholeFile(timing).find("present"), std::string::npos);
  kill(p.pid(), SIGTERM);
  EXPECT_EQ(p.finish(std::chrono::seconds(10)).code, 0);
}

}  // namespace
}  // namespace platform
