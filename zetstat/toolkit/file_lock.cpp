#include "zetstat/toolkit/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "zetstat/toolkit/dos_file.h"

namespace zetstat {

namespace {

// A file or folder this program has locked, with how many FileLocks share it.
// Each is opened once: two descriptions of one file in one program would lock
// each other out.
struct Held {
  std::string path;
  int fd = -1;
  bool exclusive = false;
  int depth = 0;
};
std::vector<Held> held;

Held* Find(const std::string& path) {
  for (Held& h : held)
    if (h.path == path) return &h;
  return nullptr;
}

void Wait(int fd, int operation) {
  while (::flock(fd, operation) != 0 && errno == EINTR) {
  }
}

// Locks `path` for this program, or joins the lock it holds already (an
// exclusive request makes a shared lock exclusive). False when it cannot be
// opened.
bool Acquire(const std::string& path, bool exclusive, int openFlags) {
  if (Held* h = Find(path)) {
    ++h->depth;
    if (exclusive && !h->exclusive) {
      h->exclusive = true;
      Wait(h->fd, LOCK_EX);
    }
    return true;
  }
  // O_NONBLOCK: a FIFO in the file's place is not waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | openFlags);
  if (fd < 0) return false;
  Wait(fd, exclusive ? LOCK_EX : LOCK_SH);
  held.push_back({path, fd, exclusive, 1});
  return true;
}

void Drop(const std::string& path) {
  for (auto h = held.begin(); h != held.end(); ++h) {
    if (h->path != path) continue;
    if (--h->depth == 0) {
      ::flock(h->fd, LOCK_UN);
      ::close(h->fd);
      held.erase(h);
    }
    return;
  }
}

}  // namespace

FileLock::FileLock(const std::string& name, LockKind kind) : file_(ResolveDosName(name)) {
  const std::filesystem::path parent = std::filesystem::path(file_).parent_path();
  folder_ = parent.empty() ? "." : parent.string();
  const bool exclusive = kind == LockKind::Exclusive;
  struct stat st;
  const bool exists = ::stat(file_.c_str(), &st) == 0;
  // Folder first, then file: every program takes them in this order.
  folderHeld_ = Acquire(folder_, exists ? false : exclusive, O_DIRECTORY);
  // A missing file may have been created meanwhile by the program this one waited for.
  fileHeld_ = Acquire(file_, exclusive, 0);
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
  if (fileHeld_) Drop(file_);
  if (folderHeld_) Drop(folder_);
  fileHeld_ = folderHeld_ = false;
}

}  // namespace zetstat
