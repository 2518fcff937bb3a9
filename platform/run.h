// The platform's entry: takes the command line, builds the machine (a window
// or headless), runs the program and ends the session. A program's main() is
//   int main(int argc, char** argv) { return platform::run(argc, argv, info, entry); }
#pragma once

#include "platform/machine.h"

namespace platform {

using ProgramEntry = int (*)(Machine&);

int run(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry);

}  // namespace platform
