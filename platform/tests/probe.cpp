// Probe programs for the platform's end-to-end tests.
//   probe_keys: reads BIOS keys like zetstat (scripts count milliseconds) and
//               shows each on the text screen; b beeps 1500 Hz for 250 ms,
//               q ends with 0, x ends with 5.
//   probe_game: a game-like main loop with a 910.83 Hz timer and its own
//               keyboard handler chained to the BIOS; traces every scan code,
//               every BIOS key and the tick count on each key.
#include <cstdio>
#include <string>

#include "platform/run.h"

using platform::Machine;

#ifdef PROBE_KEYS
int probe(Machine& m) {
  m.enterTextMode();
  m.textScreen().write("ready");
  for (;;) {
    platform::BiosKey k = m.readKey();
    m.textScreen().gotoXY(1, 2);
    m.textScreen().clrEol();
    m.textScreen().write("key " + platform::biosKeyName(k));
    if (k.ch == 'b') {
      m.speaker().sound(1500);
      m.delayMs(250);
      m.speaker().noSound();
    }
    if (k.ch == 'q') return 0;
    if (k.ch == 'x') m.exit(5);
  }
}

int main(int argc, char** argv) {
  platform::ProgramInfo info{"probe_keys", "1", "platform probe", {"vga", "cga"}, 0, true, {}};
  return platform::run(argc, argv, info, probe);
}
#endif

#ifdef PROBE_GAME
int probe(Machine& m) {
  uint64_t ticks = 0;
  m.setScanHandler(
      [&](uint8_t scan) {
        char s[32];
        std::snprintf(s, sizeof s, "scan %02X tick %llu", scan, (unsigned long long)ticks);
        m.trace().text(0, 0, 15, s);
      },
      true);
  m.setTimer(1310, [&] { ++ticks; });
  for (;;) {
    m.advance(1310 / 3);  // three main-loop passes per tick
    if (m.keyAvailable()) {
      platform::BiosKey k = m.readKey();
      if (k.ch == 27) return 0;
    }
  }
}

int main(int argc, char** argv) {
  platform::ProgramInfo info{"probe_game", "1", "platform probe", {"default"}, 1310, false, {{"F12", "ScrollLock"}}};
  return platform::run(argc, argv, info, probe);
}
#endif
