// SDL wakes a waiting thread with a message to its window, sent through a
// second connection to the X server; the server may take it after the window
// is gone, and the refusal must not end the program. Other X errors still go
// where they went.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/sdl/window_system.h"
#include "window_process.h"

// Last: Xlib's macros (None, Bool, ...) would stand in the way of the others.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {
namespace {

std::vector<std::pair<int, int>> passedOn;  // error and request codes that reached the handler before

int record(::Display*, XErrorEvent* error) {
  passedOn.emplace_back(error->error_code, error->request_code);
  return 0;
}

TEST(XErrors, AMessageToAGoneWindowIsNoErrorAndOtherErrorsStillAre) {
  window_tests::VirtualDisplay& x = window_tests::VirtualDisplay::get();
  if (x.display().empty()) GTEST_SKIP() << x.problem();
  XSetErrorHandler(record);
  ignoreMessagesToGoneWindows();
  ::Display* owner = XOpenDisplay(x.display().c_str());
  ::Display* waker = XOpenDisplay(x.display().c_str());
  ASSERT_TRUE(owner && waker);
  const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 10, 10, 0, 0, 0);
  XSync(owner, False);
  XDestroyWindow(owner, window);
  XSync(owner, False);
  // The wake-up message, as it reaches the server after the window is gone.
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window;
  message.xclient.format = 32;
  XSendEvent(waker, window, False, NoEventMask, &message);
  XSync(waker, False);
  EXPECT_TRUE(passedOn.empty());
  XMapWindow(waker, window);
  XSync(waker, False);
  EXPECT_EQ(passedOn, (std::vector<std::pair<int, int>>{{BadWindow, X_MapWindow}}));
  XCloseDisplay(waker);
  XCloseDisplay(owner);
}

}  // namespace
}  // namespace platform
