// What the window tests share: the programs run as processes in folders of
// their own, and X servers of the tests' own (Xvfb), with or without a window
// manager.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/test_support/file_text.h"
#include "x_screen.h"

// The process's own environment, which environmentWith filters.
extern char** environ;

namespace platform::window_tests {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own for each run, with zetstat's files in it.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "window-test-XXXXXX").string();
    // mkdtemp fills in the X characters with a unique name and creates the folder; only regular
    // files are copied in, not subfolders.
    path_ = mkdtemp(pattern.data());
    for (const auto& entry : fs::directory_iterator(ZETSTAT_FILES_DIR))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The process environment without any of the variables these tests set.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  static const char* kDropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                                   "SDL_AUDIODRIVER", "PC_TIMING_LOG"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool dropped = false;
    // rfind at position 0 is a prefix test on the name plus '=', so DISPLAY drops DISPLAY=:0 but
    // keeps DISPLAY_X=1.
    for (const char* name : kDropped) dropped |= entry.rfind(std::string(name) + "=", 0) == 0;
    if (!dropped) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// Filled by Process::finish: exited and code only for a normal exit that did not time out; a
// timed-out run reports SIGKILL as its signal.
struct Outcome {
  bool exited = false;
  int code = -1;
  int signal = 0;
  bool timedOut = false;
  double seconds = 0;
  std::string errors;
};

// Runs one program as a child in the folder with its standard error captured to stderr.txt there;
// finish reaps it, otherwise the destructor kills and reaps it.
class Process {
 public:
  // Standard output goes to the file `output` in the folder, or nowhere.
  Process(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const Folder& folder, const std::string& output = "")
      : errorsPath_(folder / "stderr.txt"), started_(Clock::now()) {
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died
      // A failed chdir exits 127, the same code as a failed execve.
      if (chdir(folder.path().c_str()) != 0) _exit(127);
      int in = open("/dev/null", O_RDONLY);
      // Opened after chdir, so a relative output name lands in the folder.
      int out = output.empty() ? open("/dev/null", O_WRONLY) : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open(errorsPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      // argv[0] is the path itself; both arrays end in the null pointer execve requires.
      std::vector<char*> a, e;
      for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
      for (auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      e.push_back(nullptr);
      // execve does no PATH search and passes only env, so path must name the file and none of the
      // test's own environment reaches the child.
      execve(path.c_str(), a.data(), e.data());
      _exit(127);
    }
  }
  ~Process() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

  // Waits for the end, killing the process after `limit`.
  Outcome finish(std::chrono::milliseconds limit) {
    Outcome o;
    int status = 0;
    for (;;) {
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (Clock::now() - started_ > limit) {
        o.timedOut = true;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Marks the child as reaped so the destructor does not signal a pid that may be reused.
    pid_ = -1;
    o.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    o.exited = !o.timedOut && WIFEXITED(status);
    o.code = o.exited ? WEXITSTATUS(status) : -1;
    o.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Read only after the exit, so standard error is complete.
    o.errors = platform::readWholeFile(errorsPath_);
    return o;
  }

 private:
  fs::path errorsPath_;
  Clock::time_point started_;
  pid_t pid_ = -1;
};

inline std::string describe(const Outcome& o) {
  std::ostringstream s;
  s << (o.timedOut ? "still running when killed" : o.exited ? "exited " + std::to_string(o.code)
                                                            : "killed by signal " + std::to_string(o.signal))
    << " after " << o.seconds << " s; standard error:\n"
    << o.errors;
  return s.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline: "a", newline, "b", newline gives two lines, and an empty text
  // gives none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An X server of the tests' own, on a display number it chooses itself.
class VirtualDisplay {
 public:
  // The one most tests share: 1280 x 1024, no window manager.
  static VirtualDisplay& get() {
    // Started on first use and stopped by its destructor at program exit.
    static VirtualDisplay display;
    return display;
  }
  explicit VirtualDisplay(const std::string& screen = "1280x1024x24", bool windowManager = false) {
    std::string xvfb;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
      if (access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) xvfb = std::string(dir) + "/Xvfb";
    if (xvfb.empty()) {
      problem_ = "Xvfb is not installed (scripts/install-deps.sh installs it)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "no pipe for Xvfb";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with the tests, however they end
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      // -displayfd makes Xvfb pick a free display and write its number and a newline to this
      // inherited descriptor.
      std::string fd = std::to_string(fds[1]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Closing the parent's write end lets read see end of file if Xvfb ends before writing.
    close(fds[1]);
    std::string number;
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c;
      // One byte at a time up to the newline: 99 then a newline gives display :99; end of file, an
      // error or the 20-second deadline also ends it.
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number += c;
    }
    close(fds[0]);
    // An empty number leaves display_ empty, which InWindow turns into a skip.
    if (number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;
    if (windowManager) startWindowManager();
  }
  // Owns child processes; a copy would signal and reap them twice.
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    // The window manager is stopped before the server it runs on.
    for (pid_t pid : {windowManager_, pid_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }
  const std::string& problem() const { return problem_; }

 private:
  // openbox, ready once it has named itself on the root window and run its
  // start-up command: before that, a window mapped may wait for it.
  void startWindowManager() {
    if (access("/usr/bin/openbox", X_OK) != 0) {
      problem_ = "openbox is not installed (scripts/install-deps.sh installs it)";
      // Clearing display_ makes the tests skip with problem_ instead of running without a window
      // manager.
      display_.clear();
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "openbox-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    // openbox runs this touch as its start-up command, so the marker file shows that start-up has
    // happened.
    const std::string started = "touch " + (folder / "started").string();
    windowManager_ = fork();
    if (windowManager_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      setenv("DISPLAY", display_.c_str(), 1);
      execl("/usr/bin/openbox", "openbox", "--sm-disable", "--startup", started.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    bool ready = false;
    for (auto deadline = Clock::now() + std::chrono::seconds(30); !ready && Clock::now() < deadline;) {
      // Ready needs both the marker and windowManagerRunning; this is polled every 50 ms for up to
      // 30 s.
      ready = fs::exists(folder / "started") && windowManagerRunning(display_);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (!ready) {
      problem_ = "openbox did not start";
      display_.clear();
    }
  }

  // -1 until a child is forked; the destructor skips values of 0 or less.
  pid_t pid_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
  std::string problem_;
};

class InWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in the fixture skips, rather than fails, when no server could be started.
    if (VirtualDisplay::get().display().empty()) GTEST_SKIP() << VirtualDisplay::get().problem();
  }
  // Passed as an extra, this replaces the DISPLAY that environmentWith drops.
  static std::string displayVariable() { return "DISPLAY=" + VirtualDisplay::get().display(); }
};

}  // namespace platform::window_tests
