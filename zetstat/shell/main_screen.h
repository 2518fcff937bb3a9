// The main screen: title, message line, work area, function-key line and the
// two-entry menu bar that opens the data menu and the analysis menu.
#pragma once

namespace zetstat {

// Draws the screen and runs its key loops until the user ends the program
// with F3; the graphics mode is closed when it returns.
void MainScreen();

}  // namespace zetstat
