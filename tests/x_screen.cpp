/*
 * Answers questions about a running X server for the window tests. Each public function opens its
 * own connection to the named display, queries it and returns a plain value, or nothing on any
 * failure; Connection closes the display on every return path. No state is kept between calls.
 */
#include "x_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace platform::window_tests {
namespace {

using Connection = std::unique_ptr<::Display, int (*)(::Display*)>;

// XOpenDisplay returns null on failure, which leaves the pointer empty; every caller tests it
// before use.
Connection connect(const std::string& display) { return Connection(XOpenDisplay(display.c_str()), XCloseDisplay); }

// The first window under `parent` (depth first) whose name is `title`.
Window findNamed(::Display* x, Window parent, const std::string& title) {
  char* name = nullptr;
  // A window can have no name, in which case the fetch leaves name null; such a window is skipped
  // without a comparison.
  if (XFetchName(x, parent, &name) && name) {
    const bool match = title == name;
    // The name is freed before returning, which is why the comparison is kept in a bool first.
    XFree(name);
    if (match) return parent;
  }
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  // A failed query ends only this branch: it gives 0, and the search goes on with the parent's
  // next child.
  if (!XQueryTree(x, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  // The loop stops at the first child subtree that yields a window, so the match comes from the
  // earliest child in the order XQueryTree lists them.
  for (unsigned i = 0; i < count && !found; ++i) found = findNamed(x, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace

bool windowManagerRunning(const std::string& display) {
  Connection x = connect(display);
  if (!x) return false;
  // With only_if_exists set, None means the atom was never interned on this server, so no window
  // manager can have set the property.
  const Atom check = XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  // A window manager that names itself stores one window id here; a missing property or one of
  // another type gives items 0, which reads as not running.
  const bool named = XGetWindowProperty(x.get(), DefaultRootWindow(x.get()), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &items, &after, &value) == Success &&
                     items == 1;
  if (value) XFree(value);
  return named;
}

std::optional<ScreenPicture> grabScreen(const std::string& display) {
  Connection x = connect(display);
  if (!x) return std::nullopt;
  const Window root = DefaultRootWindow(x.get());
  XWindowAttributes a{};
  if (!XGetWindowAttributes(x.get(), root, &a)) return std::nullopt;
  XImage* image = XGetImage(x.get(), root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!image) return std::nullopt;
  ScreenPicture picture;
  picture.width = a.width;
  picture.height = a.height;
  picture.rgb.resize(size_t(a.width) * a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x0 = 0; x0 < a.width; ++x0) picture.rgb[size_t(y) * a.width + x0] = uint32_t(XGetPixel(image, x0, y)) & 0xFFFFFF;
  XDestroyImage(image);
  return picture;
}

std::optional<ScreenRect> windowOnScreen(const std::string& display, const std::string& title) {
  Connection x = connect(display);
  if (!x) return std::nullopt;
  const Window root = DefaultRootWindow(x.get());
  const Window window = findNamed(x.get(), root, title);
  XWindowAttributes a{};
  // A window that is unmapped, or whose ancestor is unmapped, is not viewable and is reported as
  // absent.
  if (!window || !XGetWindowAttributes(x.get(), window, &a) || a.map_state != IsViewable) return std::nullopt;
  int rootX = 0, rootY = 0;
  Window child = 0;
  // The window's own origin is translated to root coordinates, so the rectangle excludes any frame
  // a window manager adds.
  XTranslateCoordinates(x.get(), window, root, 0, 0, &rootX, &rootY, &child);
  return ScreenRect{rootX, rootY, a.width, a.height};
}

}  // namespace platform::window_tests
