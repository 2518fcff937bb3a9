#include "platform/run.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "platform/exit_codes.h"
#include "platform/host_entry.h"
#include "platform/options.h"
#include "platform/paths.h"
#include "platform/recorder.h"
#include "platform/session.h"
#include "platform/time_of_day.h"

namespace platform {

namespace {
bool readAll(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}
}  // namespace

namespace {

int runProgram(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry) {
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
    std::string text;
    if (!readAll(options->keysFile, text)) {
      std::fprintf(stderr, "%s: cannot read key script %s\n", info.name.c_str(), options->keysFile.c_str());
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
  return code;
}

}  // namespace

int run(int argc, char** argv, const ProgramInfo& info, ProgramEntry entry) {
  const int code = runProgram(argc, argv, info, entry);
  sessionOver(code);
  return code;
}

}  // namespace platform
