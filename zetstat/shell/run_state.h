// The state the subsystems of a run share: the screen (toolkit), the data set
// (data), the analyses' state (analysis) and the help topic of the screen in
// front (dialogs). docs/code-organisation.md lists each variable, what it
// holds and who writes it.
#pragma once

namespace zetstat {

// Puts all of it as a run starts: the screen not yet opened, the data set
// empty, no analysis made, the main screen's help. Called before InitScreen,
// by the main screen and by every test that starts a run of its own.
void ResetRunState();

}  // namespace zetstat
