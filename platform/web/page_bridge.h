// What the web host asks of the page around the program (site/page.js): the
// only calls from C++ into the browser. Times are the page's clock,
// performance.now(), in milliseconds.
#pragma once

#include <cstdint>
#include <string>

namespace platform::page {

// A rectangle of the picture, in pixels.
struct Area {
  int32_t x = 0, y = 0, width = 0, height = 0;
};
// Draws `count` areas of a `width` x `height` picture onto the canvas (a
// canvas of another size is made this size first): `rgba` holds their RGBA
// pixels one after another, each area's rows in order.
void showPicture(int width, int height, const uint32_t* rgba, const Area* areas, int count);

// Gives control back to the page until input arrives or `ms` pass (a
// negative `ms`: until input arrives); the program does no work meanwhile.
void wait(double ms);

// One input event from the page's queue.
struct Input {
  enum class Type { None, KeyDown, KeyUp, Quit, PadButton, PadAxis, PadGone } type = Type::None;
  // KeyDown, KeyUp: KeyboardEvent.code, or a key script's name; PadButton: the
  // control's name ("a", "lb", "up"); PadAxis: the left stick's axis, "0" or "1".
  std::string code;
  bool byName = false;    // `code` is a key script's name (on-screen keys, gamepads)
  uint32_t character = 0; // the character the key typed in the user's layout (Unicode), 0: none
  int numLock = -1;       // the keyboard's Num Lock with the key: 1 on, 0 off, -1 unknown
  int pad = 0;            // gamepads: 1 or 2
  int value = 0;          // PadButton: 1 pressed, 0 released; PadAxis: -32767 .. 32767
};
Input takeInput();

// The speaker sounds `hz` (0: silence) from `atMs` on.
void speaker(double atMs, double hz);

// The program's state beside its name in the page's title.
void showStatus(const std::string& status);

// The machine's tick count, every 256 ticks: the page notes when, for
// measurements of the tick rate.
void ticked(uint64_t count);

// The program's keys, shown beside the picture.
void describe(const std::string& keysHelp);

// Writes the browser's copy of the persistent folder from the file system.
void saveFiles();

// The program has ended with `code`: its trace is complete.
void programEnded(int code);

// The session is over, the program having run or not (a usage error).
void sessionOver(int code);

}  // namespace platform::page
