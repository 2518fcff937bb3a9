// The PC key at the position of a browser key: KeyboardEvent.code names the
// key by where it is on the keyboard ("KeyA", "ArrowUp", "Numpad5"), as the
// PC's scan codes do, whatever the layout.
#pragma once

#include <string_view>

#include "platform/keys.h"

namespace platform {

// The PC key for a KeyboardEvent.code, or nullptr for a key the PC lacks.
const KeyDef* keyOfBrowserCode(std::string_view code);

}  // namespace platform
