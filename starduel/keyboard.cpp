#include "starduel/keyboard.h"

namespace starduel {

void KeyboardInterrupt(Game& g, uint8_t scanByte) {
  // Ctrl-Alt-Del restarted the PC from here; on this machine it is an ordinary
  // chord of keys and the program goes on.
  g.keyState[scanByte & kScanCodeMask] = scanByte;
}

}  // namespace starduel
