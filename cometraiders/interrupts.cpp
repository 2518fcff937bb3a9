#include "cometraiders/interrupts.h"

#include <cstdint>

#include "platform/keys.h"

namespace cometraiders {
namespace {

// Decrements without limit: a 16-bit count runs on below 0 and wraps.
void CountDown(int16_t& timer) { timer = int16_t(uint16_t(timer) - 1); }

// Decrements and stays at the lowest value: a mover's timer that has not been
// reloaded for 36 s would otherwise wrap to 32767 and hold its mover back for
// as long again.
void CountDownToLeast(int16_t& timer) {
  if (timer != INT16_MIN) --timer;
}

uint8_t WatchedKeyBit(uint8_t scanCode) {
  namespace scan = platform::scan;
  switch (scanCode) {
    case scan::Down: return keybit::Down;
    case scan::Left: return keybit::Left;
    case scan::Up: return keybit::Up;
    case scan::Right: return keybit::Right;
    case scan::Space: return keybit::Space;
    case scan::Esc: return keybit::Esc;
    case 0x10: return keybit::Q;
    case scan::ScrollLock: return keybit::ScrollLock;
    default: return 0;
  }
}

}  // namespace

void InstallHandlers(Raiders& g) {
  g.machine.setScanHandler([&g](uint8_t scanByte) { RaidersKeyboardInterrupt(g, scanByte); }, true);
  g.machine.setTimer(kTimerDivisor, [&g] { RaidersTimerTick(g); }, true);
}

void RaidersTimerTick(Raiders& g) {
  // The ship timer is reloaded by every ship step during a game; outside one it
  // is the free-running count a game takes its seed from, so it keeps wrapping.
  CountDown(g.timers.ship);
  CountDownToLeast(g.timers.formation);
  CountDownToLeast(g.timers.missile);
  CountDownToLeast(g.timers.bomb);
  CountDownToLeast(g.timers.bombDrop);
  CountDownToLeast(g.timers.saucer);
  CountDownToLeast(g.timers.note);
}

void RaidersKeyboardInterrupt(Raiders& g, uint8_t scanByte) {
  const uint8_t bit = WatchedKeyBit(scanByte & 0x7F);
  if (!bit) return;
  if (scanByte & 0x80) {
    g.heldKeys &= uint8_t(~bit);
  } else {
    g.heldKeys |= bit;
    g.toggledKeys ^= bit;
  }
}

}  // namespace cometraiders
