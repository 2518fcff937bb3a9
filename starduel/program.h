// The program: the adapter test, taking over the timer and keyboard, the
// top-level loop between menu and matches, and the end of the run.
#pragma once

#include "platform/machine.h"
#include "starduel/game.h"

namespace starduel {

const platform::ProgramInfo& StarduelInfo();
// The program's entry: makes the Game of the run, which the machine keeps, and runs it.
int StarduelMain(platform::Machine& machine);
// The run of a Game on its machine, from the adapter test to the farewell; the
// Game must outlive the picture the machine may still show.
int RunDuel(Game& g);

// True when the video memory holds 32 KB: a word written at every 4 KB reads back.
bool AdapterTest(VideoMemory& video);
// Restores the machine and says goodbye.
void ExitProgram(Game& g);

inline constexpr const char* kSorryText = "SORRY !  You need a 640 X 400 Color Graphics card to run STARDUEL !";
inline constexpr const char* kFarewellText = "May the farce be with you.";

}  // namespace starduel
