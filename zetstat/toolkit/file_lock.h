// An advisory lock (flock) on a file that several zetstat programs share: two
// windows opened in one folder both read and write its DATISTAT.ZET. A writer
// holds the file alone, readers share it. While the file is missing its folder
// is locked in its place, so that two programs cannot both create it; a
// program that finds the file takes a shared lock on the folder first, which
// waits for such a creator.
//
// Locks nest within the program: an inner lock on a file or folder already
// locked goes with the outer one (an exclusive inner lock turns a shared outer
// one exclusive for the rest of its time). A file or folder that cannot be
// opened is not locked: the operation goes on and meets its own failure.
#pragma once

#include <string>

namespace zetstat {

enum class LockKind { Shared, Exclusive };

class FileLock {
 public:
  // Waits until the lock is had.
  FileLock(const std::string& name, LockKind kind);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Gives the lock back before the end of the scope.
  void Release();

 private:
  std::string file_, folder_;
  bool fileHeld_ = false, folderHeld_ = false;
};

}  // namespace zetstat
