// What the window tests ask of an X server directly: whether a window manager
// runs, what the screen shows, and where a program's window is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::window_tests {

// Whether a window manager has named itself on the root window of `display`.
bool windowManagerRunning(const std::string& display);

// The whole screen as it is shown, 0xRRGGBB per pixel.
struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};
std::optional<ScreenPicture> grabScreen(const std::string& display);

// A rectangle on the screen.
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Where the window named `title` is on the screen (its inside, without a
// window manager's frame); nothing if there is none.
std::optional<ScreenRect> windowOnScreen(const std::string& display, const std::string& title);

}  // namespace platform::window_tests
