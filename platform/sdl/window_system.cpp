/*
 * Asks the X server directly, when SDL runs on X11, for a window's real size and whether a window
 * manager is running, and installs an X error handler that lets one kind of refusal pass; on other
 * video drivers the size is unknown and a manager is assumed.
 */
#include "platform/sdl/window_system.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace platform {

namespace {

#ifdef SDL_VIDEO_DRIVER_X11
struct X11Window {
  ::Display* display = nullptr;
  Window window = 0;
};

// Gives nothing for a null window, a failed query or a window on another subsystem, so callers
// fall back to SDL's own view.
std::optional<X11Window> x11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

XErrorHandler previousHandler = nullptr;

int passMessagesToGoneWindows(::Display* display, XErrorEvent* error) {
  // Only a BadWindow refusal of X_SendEvent is swallowed; every other error goes to the handler
  // found at installation, or is dropped when there was none.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}
#endif

}  // namespace

void ignoreMessagesToGoneWindows() {
#ifdef SDL_VIDEO_DRIVER_X11
  XErrorHandler previous = XSetErrorHandler(passMessagesToGoneWindows);
  // When called a second time, XSetErrorHandler returns this very handler; keeping it as the
  // previous one would make the chain call itself forever.
  if (previous != passMessagesToGoneWindows) previousHandler = previous;
#endif
}

std::optional<WindowSize> realWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  if (auto x = x11Of(window)) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x->display, x->window, &attributes)) return WindowSize{attributes.width, attributes.height};
  }
#endif
  (void)window;
  return std::nullopt;
}

bool windowManagerPresent(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  if (auto x = x11Of(window)) {
    // A window manager of today names itself through this property of the root window.
    const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
    // Looked up with only_if_exists, the atom is None when no client ever named it, so no manager
    // can have set it.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    const int got = XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1, False, XA_WINDOW,
                                       &type, &format, &items, &after, &value);
    const bool present = got == Success && type == XA_WINDOW && items == 1;
    if (value) XFree(value);
    return present;
  }
#endif
  (void)window;
  return true;  // other window systems always have one
}

}  // namespace platform
