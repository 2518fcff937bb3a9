// The codes a session ends with (docs/platform.md, "Exit codes"). A program's
// own codes besides these are listed in its ProgramInfo::exitCodes.
#pragma once

namespace platform {

inline constexpr int kExitSuccess = 0;       // the program's end, or the window closed
inline constexpr int kExitNoWindow = 1;      // no window could be opened (no display, or SDL refuses)
inline constexpr int kExitUsage = 2;         // a usage error, or a file given that cannot be read or written
inline constexpr int kExitScriptUsedUp = 3;  // the key script ran out

}  // namespace platform
