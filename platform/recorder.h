// Recording a session: every key event the program receives, written as a key
// script as it comes (see docs/platform.md, "Recorded sessions"), so that the
// script replayed headless ends on the same picture and trace.
#pragma once

#include <cstdio>
#include <string>

#include "platform/keyscript.h"

namespace platform {

class ScriptRecorder {
 public:
  ~ScriptRecorder();
  // Creates the file and writes the first lines: the program, the session's
  // --seed and the time of day it starts at. False with `error` (one line)
  // when the file cannot be written.
  bool open(const std::string& path, const std::string& program, Counts tickLength, uint32_t seed, uint32_t clock,
            std::string& error);
  // The keyboard's Num Lock as the session starts.
  void numLock(bool on);
  bool active() const { return file_ != nullptr; }
  // Part of the recording could not be written (said in one line then).
  bool lost() const { return lost_; }
  // An event the program received at `at`; written and flushed at once.
  void event(Counts at, const InputEvent& e);
  // The program ended at `at` with `code`.
  void end(Counts at, int code);

 private:
  void line(const std::string& text);
  FILE* file_ = nullptr;
  bool lost_ = false;
  std::string path_, program_;
  Counts tickLength_ = 0;
};

}  // namespace platform
