// Helpers for the tests: a headless machine running the game's procedures
// in-process, and the real program run as a process through the headless
// options.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cometraiders/interrupts.h"
#include "cometraiders/program.h"
#include "cometraiders/raiders.h"
#include "platform/session.h"
#include "platform/test_support/file_text.h"

namespace cometraiders::testing {

// A file name in the test's temporary folder, unique to the running test.
inline std::string TempPath(const std::string& suffix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "cometraiders_" + name + "_" + suffix;
}

// The trace lines of the title page's text record, in the order it prints them.
inline const std::string kHighScoreLabel = "text 552 16 3 \"high score\"";
inline const std::string kTitleLine = "text 0 48 3 \"                     C O M E T    R A I D E R S    I I \"";
inline std::vector<std::string> TitleRecordTrace() {
  return {
      kHighScoreLabel,
      kTitleLine,
      "text 0 56 3 \"" + std::string(59, ' ') + "\"",
      "text 0 80 3 \"                  --------------Ship Controls-----------------\"",
      "text 0 96 3 \"                      CURSOR UP/DOWN    - SHIP UP/DOWN \"",
      "text 0 104 3 \"                      CURSOR LEFT/RIGHT - SHIP LEFT/RIGHT \"",
      "text 0 112 3 \"                      SPACE             - FIRE MISSILE \"",
      "text 0 136 3 \"                  --------------Game Controls------------------\"",
      "text 0 152 3 \"                      RETURN            - GAME START\"",
      "text 0 160 3 \"                      SCROLL LOCK/F12   - PAUSE/CONTINUE\"",
      "text 0 168 3 \"                      Q                 - QUIET (SOUND ON/OFF)\"",
      "text 0 176 3 \"                      ESC               - GAME END\"",
  };
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The game on a headless machine, its handlers installed as the program
// installs them, driven by a key script.
struct Bench {
  explicit Bench(const std::string& script = "", bool traced = false, platform::Host* ownHost = nullptr)
      : machine(kProgramInfo, Options(script), ownHost ? *ownHost : host) {
    if (traced) {
      tracePath = TempPath("trace.txt");
      EXPECT_TRUE(machine.trace().open(tracePath));
    }
    g = std::make_unique<Raiders>(machine);
    InstallHandlers(*g);
  }

  static platform::MachineOptions Options(const std::string& script) {
    platform::MachineOptions options;
    std::string error;
    EXPECT_TRUE(platform::loadKeyScript(script, kProgramInfo, options.script, error)) << error;
    options.scripted = !script.empty();
    return options;
  }

  // The trace written so far.
  std::vector<std::string> Trace() {
    machine.trace().flush();
    return Lines(platform::readWholeFile(tracePath));
  }

  platform::Host host;
  platform::Machine machine;
  std::unique_ptr<Raiders> g;
  std::string tracePath;
};

// One run of the real program.
struct Run {
  int exitCode = -1;
  std::vector<std::string> trace;
  std::string screenshot;  // path of the final screenshot
};

inline Run RunProgram(const std::string& script, const std::string& extra = "") {
  Run run;
  const std::string keys = TempPath("keys.txt"), trace = TempPath("trace.txt");
  run.screenshot = TempPath("final.png");
  std::ofstream(keys) << script;
  std::filesystem::remove(trace);
  std::filesystem::remove(run.screenshot);
  const std::string command = std::string(COMETRAIDERS_PATH) + " --headless --keys " + keys + " --trace " + trace +
                              " --screenshot " + run.screenshot + " " + extra;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.trace = Lines(platform::readWholeFile(trace));
  return run;
}

inline int CountLines(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const auto& l : lines) n += l == line;
  return n;
}

inline int IndexOf(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (int i = from; i < int(lines.size()); ++i)
    if (lines[i] == line) return i;
  return -1;
}

}  // namespace cometraiders::testing
