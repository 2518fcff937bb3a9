// The key every entry and archive screen reads at the top of its loop,
// sorted the way they all answer it: Esc, F1, F3, another extended key, or a
// character (Enter among them).
#pragma once

#include <cstdint>

namespace zetstat {

struct LoopKey {
  enum Kind { kEsc, kHelp, kF3, kScan, kCharacter };
  Kind kind;
  uint8_t code;  // the character, or the scan code of an extended key

  bool is(uint8_t character) const { return kind == kCharacter && code == character; }
  bool isScan(uint8_t scan) const { return kind == kScan && code == scan; }
};

// Reads a key and clears the message line. F1 is answered here, with the
// help of the screen and then the work area set up again; the caller only
// goes round its loop once more.
LoopKey ReadLoopKey();

}  // namespace zetstat
