// How the program leaves what it is doing for good: the menu's F1 and F2, the
// end of a match and the menu's restart abandon the running code wherever it
// is (on the PC by resetting the stack) and continue at the top-level loop.
#pragma once

namespace starduel {

enum class Stage { Menu, Match, Exit };

// Thrown to abandon the running code; only the top-level loop catches it.
struct Abandon {
  Stage next;
};

[[noreturn]] inline void ContinueWith(Stage next) { throw Abandon{next}; }

}  // namespace starduel
