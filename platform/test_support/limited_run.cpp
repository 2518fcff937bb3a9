/*
 * Runs a shell command in a forked child that leads its own process group and gets its
 * address-space and file-size limits before exec, then polls it every 5 ms until it ends or passes
 * the deadline, when the whole group is killed. ScratchFolder makes a folder with mkdtemp, makes
 * FIFOs in it and removes it with its contents when it is destroyed.
 */
#include "platform/test_support/limited_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_ASAN 1
#endif
#endif

bool sanitizedBuild() {
#ifdef PLATFORM_ASAN
  return true;
#else
  return false;
#endif
}

LimitedRun runLimited(const std::string& command, const Limits& limits) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    // The memory limit is left off under AddressSanitizer, which reserves far more address space
    // than any test limit allows.
    if (limits.memoryBytes > 0 && !sanitizedBuild()) {
      const rlimit memory{rlim_t(limits.memoryBytes), rlim_t(limits.memoryBytes)};
      ::setrlimit(RLIMIT_AS, &memory);
    }
    // A fileBytes of 0 is a real limit that makes any write fail, so only a negative value means
    // no limit.
    if (limits.fileBytes >= 0) {
      const rlimit file{rlim_t(limits.fileBytes), rlim_t(limits.fileBytes)};
      ::setrlimit(RLIMIT_FSIZE, &file);
    }
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  LimitedRun run;
  // A failed fork returns the defaults: not hung, code -1, signal 0.
  if (pid < 0) return run;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done == pid) break;
    // The kill goes to -pid, the child's process group, so the shell and everything it started end
    // together; the wait then reaps the child.
    if (run.seconds > limits.seconds) {
      run.hung = true;
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  // sh reports a program it ran that a signal ended as 128 + the signal.
  if (run.code > 128 && run.code < 128 + 65) run.signal = run.code - 128;
  // For example, sh exiting with 137 leaves code 137 and sets signal 9; every code from 129 to 192
  // is read this way, even one the program chose itself.
  return run;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scratch-XXXXXX").string();
  // mkdtemp replaces XXXXXX inside pattern's own buffer, so pattern then holds the new folder's
  // path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::fifo(const std::string& name) const {
  const std::filesystem::path p = path_ / name;
  // Throws when the FIFO cannot be made, for example when the name already exists.
  if (::mkfifo(p.c_str(), 0666) != 0) throw std::runtime_error("no FIFO " + p.string());
  return p;
}

}  // namespace platform
