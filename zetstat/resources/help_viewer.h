// The help viewer: eight lines of AIUTO.ZET at a time in a window over the
// screen, from the topic of the screen the user is in; PgUp and PgDn page
// through the whole file, F3 closes it and puts the covered pixels back.
#pragma once

namespace zetstat {

// The largest first line PgDn can reach from below it.
inline constexpr int kHelpLastPage = 413;

// Modal; returns on F3. Borrows window 40 and world 4 and leaves them as the
// main screen's function-key line.
void ShowHelp(char k1, char k2, char k3, char k4);

}  // namespace zetstat
