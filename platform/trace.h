// The trace of a session: one line per text drawn, tone played, key read, and
// the exit code (see docs/platform.md for the format).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// `text` in double quotes with '"' and '\' escaped by a backslash.
std::string quoteTraceString(std::string_view text);

class Trace {
 public:
  ~Trace();
  // False when the file cannot be created.
  bool open(const std::string& path);
  bool enabled() const { return file_ != nullptr; }

  void text(int x, int y, int colour, std::string_view utf8);
  void tone(long hz, long ms);
  void key(std::string_view name);
  void exit(int code);
  void flush();
  // Ends the trace; false when any of it could not be written (a full disk).
  bool close();

 private:
  void line(const std::string& s);
  FILE* file_ = nullptr;
};

}  // namespace platform
