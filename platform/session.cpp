#include "platform/session.h"

#include "platform/exit_codes.h"

namespace platform {

bool loadKeyScript(const std::string& text, const ProgramInfo& info, Schedule& schedule, std::string& error) {
  ScriptError e;
  auto steps = parseKeyScript(text, e);
  if (!steps) {
    error = "key script line " + std::to_string(e.line) + ": " + e.message;
    return false;
  }
  schedule = scheduleKeyScript(*steps, info.scriptTick);
  return true;
}

void applyScriptSettings(MachineOptions& options, bool seedGiven) {
  if (!seedGiven && options.script.seed) options.seed = *options.script.seed;
  if (options.script.clock) options.clock = options.script.clock;
}

int runSession(Machine& machine, int (*entry)(Machine&), const std::string& screenshotFile) {
  int code;
  try {
    code = entry(machine);
  } catch (const ProgramExit& e) {
    code = e.code;
  }
  const bool shotLost = !screenshotFile.empty() && !machine.saveScreenshot(screenshotFile);
  machine.finish(code);
  // A picture asked for that is not there fails the run, after the trace
  // has recorded how the program itself ended.
  return shotLost || machine.outputLost() ? kExitUsage : code;
}

}  // namespace platform
