// A session without the command line: loads a key script, runs a program on a
// machine with the given host and ends it as the platform's entry does. The
// entry and in-process tests share it.
#pragma once

#include <string>

#include "platform/machine.h"
#include "platform/options.h"

namespace platform {

// Reads and schedules a key script; on failure `error` names the token and its line.
bool loadKeyScript(const std::string& text, const ProgramInfo& info, Schedule& schedule, std::string& error);

// What a recorded script says about the session it came from: its --seed
// (unless the command line gave one), the time of day it started at.
void applyScriptSettings(MachineOptions& options, bool seedGiven);

// Runs `entry` to its end and returns the exit code; writes the trace's exit
// line and the --screenshot file. A picture asked for (--screenshot, a key
// script's shot) that cannot be written makes the code kExitUsage.
int runSession(Machine& machine, int (*entry)(Machine&), const std::string& screenshotFile);

}  // namespace platform
