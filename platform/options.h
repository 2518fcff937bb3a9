// The command line that the platform takes before a program starts (see
// docs/platform.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/exit_codes.h"

namespace platform {

struct ProgramInfo;

struct Options {
  bool headless = false;
  std::string keysFile;  // "-" reads standard input
  std::string traceFile;
  std::string screenshotFile;
  std::string adapter;
  std::string language;  // --lang, or empty when not given
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string recordFile;  // --record
  int scale = 0;  // 0: fit the desktop
  bool fullscreen = false;
  std::optional<int> volume;  // --volume, 0 .. 100
  bool mute = false;
  bool help = false;
  bool version = false;
};

// Returns the options, or fills `error` with what is wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, const ProgramInfo& info,
                                    std::string& error);

std::string usageLine(const ProgramInfo& info);
std::string helpText(const ProgramInfo& info);

}  // namespace platform
