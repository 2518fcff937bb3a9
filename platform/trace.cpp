/*
 * Writes a session trace to a text file, one line per event. Every writer does nothing while no
 * file is open, and exit flushes so its line reaches the file at once.
 */
#include "platform/trace.h"

namespace platform {

std::string quoteTraceString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

Trace::~Trace() {
  if (file_) std::fclose(file_);
}

// Reopening closes any earlier file first, so one Trace holds at most one file.
bool Trace::open(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void Trace::line(const std::string& s) {
  if (!file_) return;
  std::fputs(s.c_str(), file_);
  std::fputc('\n', file_);
}

void Trace::text(int x, int y, int colour, std::string_view utf8) {
  if (!file_) return;
  line("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " " +
       quoteTraceString(utf8));
}

void Trace::tone(long hz, long ms) { line("tone " + std::to_string(hz) + " " + std::to_string(ms)); }

void Trace::key(std::string_view name) { line("key " + std::string(name)); }

void Trace::exit(int code) {
  line("exit " + std::to_string(code));
  flush();
}

void Trace::flush() {
  if (file_) std::fflush(file_);
}

// True only if both the flush and the close succeed; the handle is cleared either way, so a second
// close returns true.
bool Trace::close() {
  if (!file_) return true;
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return written && closed;
}

}  // namespace platform
