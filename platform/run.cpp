#include "platform/run.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "platform/exit_codes.h"
#include "platform/host_entry.h"
#include "platform/files.h"
#include "platform/options.h"
#include "platform/paths.h"
#include "platform/recorder.h"
#include "platform/session.h"
#include "platform/time_of_day.h"

namespace platform {

namespace {

// A key script of many megabytes is a mistake (a device, a wrong file), not
// a session: it is refused before it is parsed.
constexpr size_t kKeyScriptLimit = 16u << 20;

bool readKeyScript(const std::string& path, std::string& text, std::string& why) {
  if (path == "-") return readBounded(STDIN_FILENO, kKeyScriptLimit, text, why);
  return readRegularFile(path, kKeyScriptLimit, text, why) == ReadStatus::Ok;
}

int runProgram(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry) {
  ignoreFileSizeSignal();
  std::string error;
  auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), info, error);
  if (!options) {
    std::fprintf(stderr, "%s: %s; try --help\n", info.name.c_str(), error.c_str());
    return kExitUsage;
  }
  if (options->help) {
    std::cout << helpText(info);
    return kExitSuccess;
  }
  if (options->version) {
    std::cout << info.name << " " << info.version << "\n";
    return kExitSuccess;
  }

  MachineOptions machineOptions;
  machineOptions.headless = options->headless;
  machineOptions.adapter = options->adapter;
  machineOptions.seed = options->seed;
  machineOptions.languageChosen = !options->language.empty();
  machineOptions.language = machineOptions.languageChosen ? options->language : DefaultLanguage(info.languages);
  machineOptions.scripted = options->headless || !options->keysFile.empty();
  if (!options->keysFile.empty()) {
    std::string text, why;
    if (!readKeyScript(options->keysFile, text, why)) {
      std::fprintf(stderr, "%s: cannot read key script %s: %s\n", info.name.c_str(), options->keysFile.c_str(),
                   why.c_str());
      return kExitUsage;
    }
    if (!loadKeyScript(text, info, machineOptions.script, error)) {
      std::fprintf(stderr, "%s: %s\n", info.name.c_str(), error.c_str());
      return kExitUsage;
    }
  }

  // A recording carries the --seed and the time of day its session started
  // from; the command line's --seed wins over the script's.
  applyScriptSettings(machineOptions, options->seedGiven);
  if (!machineOptions.clock && !options->headless) machineOptions.clock = localTimeOfDay();

  // A recording that cannot be written is said now, not found lost at the end.
  ScriptRecorder recorder;
  if (!options->recordFile.empty() &&
      !recorder.open(options->recordFile, info.name, info.scriptTick, machineOptions.seed,
                     machineOptions.clock.value_or(machineOptions.seed), error)) {
    std::fprintf(stderr, "%s: %s\n", info.name.c_str(), error.c_str());
    return kExitUsage;
  }

  int failure = kExitNoWindow;
  std::unique_ptr<AppHost> host = openHost(info, *options, error, failure);
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", info.name.c_str(), error.c_str());
    return failure;
  }
  // In a window PrintScreen saves into the user's pictures folder; headless,
  // into the current folder, as --screenshot does.
  machineOptions.screenshotFolder = host->picturesFolder();

  Machine machine(info, std::move(machineOptions), *host);
  if (!options->traceFile.empty() && !machine.trace().open(options->traceFile)) {
    std::fprintf(stderr, "%s: cannot write trace %s\n", info.name.c_str(), options->traceFile.c_str());
    return kExitUsage;
  }
  host->attach(machine);
  if (recorder.active()) {
    recorder.numLock(machine.modifiers().numLock);
    machine.setRecorder(&recorder);
  }
  int code = runSession(machine, entry, options->screenshotFile);
  host->ended(machine, code);
  host->detach();
  // A trace or a recording cut short by a full disk is not one: the run
  // fails with it (the recording said so when it stopped).
  if (!machine.trace().close()) {
    std::fprintf(stderr, "%s: cannot write trace %s\n", info.name.c_str(), options->traceFile.c_str());
    return kExitUsage;
  }
  return recorder.lost() ? kExitUsage : code;
}

}  // namespace

int run(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry) {
  const int code = runProgram(argc, argv, info, entry);
  sessionOver(code);
  return code;
}

}  // namespace platform
