// The help viewer: eight lines of AIUTO.ZET at a time in a window over the
// screen, from the topic of the screen the user is in; PgUp and PgDn page
// through the whole file, F3 closes it and puts the covered pixels back.
#pragma once

#include <string_view>

namespace zetstat {

// The largest first line PgDn can reach from below it.
inline constexpr int kHelpLastPage = 413;

// Modal; returns on F3. `topic` is the help topic's key, up to four characters
// ("SA" stands for "SA  "). Borrows the key line's window and the menu world
// and leaves them as the main screen's function-key line.
void ShowHelp(std::string_view topic);

}  // namespace zetstat
