// Runs a command line as a program of its own under limits, as the hardening
// tests need: a deadline (a program that hangs is killed and says so), a
// memory limit (a read that grows without bound ends it), a file size limit
// (standing in for a full disk) and a private temporary folder with FIFOs.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

struct Limits {
  double seconds = 5;        // killed after this long
  long long memoryBytes = 0; // RLIMIT_AS, 0 for none (never under AddressSanitizer, which needs its own)
  long long fileBytes = -1;  // RLIMIT_FSIZE, -1 for none
};

struct LimitedRun {
  bool hung = false;   // killed at the deadline
  int code = -1;       // the exit code, or -1
  int signal = 0;      // the signal that ended it, or 0
  double seconds = 0;  // how long it ran
};

// Runs `command` with /bin/sh in the current folder.
LimitedRun runLimited(const std::string& command, const Limits& limits);

// True in a build with AddressSanitizer, where a memory limit cannot be set.
bool sanitizedBuild();

// A fresh folder of the test's own under the temporary folder, removed at
// the end; `fifo` makes a FIFO in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::filesystem::path fifo(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace platform
