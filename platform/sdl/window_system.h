// What the window system itself says about a window, where SDL only knows what
// it asked for: without a window manager a request for full screen is heard by
// nobody, yet SDL takes the window to be as large as the screen.
#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

struct WindowSize {
  int w = 0, h = 0;
};

// The size the window has on the screen now; nothing when the video driver
// cannot say (then SDL's own idea is all there is).
std::optional<WindowSize> realWindowSize(SDL_Window* window);

// Whether a window manager looks after the window's full-screen state: false
// on a bare X server, where the host has to cover the screen itself.
bool windowManagerPresent(SDL_Window* window);

// SDL wakes a thread that waits for events by a message to the window, sent
// through a second connection to the X server; the server may take that
// message after the window's destruction, which came through the first. The
// refusal that comes back would end the process with exit code 1 at its very
// end. Called before SDL starts (SDL keeps the handler it finds and puts it
// back at its end), this lets such refusals pass and leaves every other X
// error to the handler there was.
void ignoreMessagesToGoneWindows();

}  // namespace platform
