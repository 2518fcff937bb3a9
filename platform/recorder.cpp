/*
 * Writes a session as a key script: open writes the heading with the program, seed and clock,
 * numLock and event each add one line, and end adds a closing time and closes the file. Every line
 * goes through line(), which flushes it at once; the first failed write is reported on stderr,
 * closes the file and sets lost_, and every later line is then dropped. The heading says times are
 * in ticks or in milliseconds according to whether tickLength is zero.
 */
#include "platform/recorder.h"

#include <cerrno>
#include <cstring>

namespace platform {

// end sets file_ to null, so a recording that was ended is not closed twice.
ScriptRecorder::~ScriptRecorder() {
  if (file_) std::fclose(file_);
}

bool ScriptRecorder::open(const std::string& path, const std::string& program, Counts tickLength, uint32_t seed,
                          uint32_t clock, std::string& error) {
  path_ = path;
  program_ = program;
  tickLength_ = tickLength;
  // "w" empties a file already at the path.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string head = std::string("# ") + program + " session; times in " +
                     (tickLength ? "ticks of the program's timer" : "milliseconds") +
                     " from its start\nseed " + std::to_string(seed) + "\nclock " + std::to_string(clock) +
                     "\n";
  // Cleared so that a failure that sets no errno is reported as EIO, not as an older error.
  errno = 0;
  if (std::fputs(head.c_str(), file_) < 0 || std::fflush(file_) != 0) {
    error = "cannot write the recording " + path + ": " + std::strerror(errno ? errno : EIO);
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

void ScriptRecorder::numLock(bool on) { line(std::string("numlock ") + (on ? "on" : "off") + "\n"); }

void ScriptRecorder::line(const std::string& text) {
  if (!file_) return;
  errno = 0;
  if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
    // Said once; the program goes on without recording.
    std::fprintf(stderr, "%s: the recording %s stopped: %s\n", program_.c_str(), path_.c_str(),
                 std::strerror(errno ? errno : EIO));
    std::fclose(file_);
    file_ = nullptr;
    lost_ = true;
  }
}

void ScriptRecorder::event(Counts at, const InputEvent& e) {
  std::string what;
  switch (e.type) {
    case InputEvent::Type::Key:
      // Keys without a key description and PrintScreen write no line, and neither do Shot events.
      if (!e.key || e.key->kind == KeyKind::PrintScreen) return;  // changes nothing in the program
      // A key press that came from typed text is written "typed", not "down".
      what = std::string(e.down ? (e.biosFromText ? "typed " : "down ") : "up ") + e.key->name;
      break;
    case InputEvent::Type::Character:
      what = "char " + std::to_string(e.character) + " " + std::to_string(e.scan);
      break;
    case InputEvent::Type::Quit: what = "quit"; break;
    // A count above zero is on; zero or below is off.
    case InputEvent::Type::NumLock: what = std::string("numlock ") + (e.numLock > 0 ? "on" : "off"); break;
    case InputEvent::Type::Shot: return;
  }
  line("at " + formatScriptTime(at, tickLength_) + " " + what + "\n");
}

void ScriptRecorder::end(Counts at, int code) {
  // A moment just after the end, so that a replay of a game whose script has
  // run out does not end before the program ends itself.
  line("at " + formatScriptTime(at + 1, tickLength_) + "  # the program ended with exit code " +
       std::to_string(code) + "\n");
  // A failed close also marks the recording lost, so the run fails with it.
  if (file_ && std::fclose(file_) != 0) {
    std::fprintf(stderr, "%s: the recording %s could not be closed: %s\n", program_.c_str(), path_.c_str(),
                 std::strerror(errno));
    lost_ = true;
  }
  file_ = nullptr;
}

}  // namespace platform
