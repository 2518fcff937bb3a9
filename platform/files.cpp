/*
 * Reads and replaces regular files with POSIX calls. Reading runs openRegularFile and then
 * readBounded; readRegularFile turns ENOENT into Missing and any other failure into Refused.
 * replaceFile resolves a symlink, then writes a uniquely named temporary file beside the target
 * with writeAll. It copies the old permission bits, closes the file and renames it over the
 * target, and unlinks the temporary file on any failure.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Loops until every byte is written, retrying after EINTR. A write that returns 0 is reported as
// ENOSPC so the caller has an errno to show.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// A name for a temporary file beside `target` that no other writer uses.
std::string temporaryName(const std::filesystem::path& target) {
  // The pid separates processes and the counter separates calls within one process. For example,
  // "/d/save.dat" in pid 42 gives "/d/.save.dat.42.0.tmp", then ".1.tmp".
  static std::atomic<unsigned> counter{0};
  return (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                  std::to_string(counter++) + ".tmp"))
      .string();
}

}  // namespace

int openRegularFile(const std::string& path, int flags) {
  struct stat st;
  // A device is not opened at all: opening some of them does something.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  // Without O_CREAT a missing path fails with ENOENT instead of creating a file. O_NONBLOCK lets a
  // FIFO with no writer open at once; the flag is cleared again after the check.
  const int fd = ::open(path.c_str(), (flags & ~O_CREAT) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // Checked again on what was opened: the path may have changed meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string openErrorText(int error) { return error == EINVAL ? "not a regular file" : std::strerror(error); }

bool readBounded(int fd, size_t limit, std::string& bytes, std::string& why) {
  bytes.clear();
  // The limit is tested before appending, so bytes never exceeds limit. With a limit of 100000,
  // two full 65536-byte reads reach 131072 and are refused with bytes emptied.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    // End of file; an empty file gives true with empty bytes.
    if (n == 0) return true;
    if (bytes.size() + size_t(n) > limit) {
      why = "larger than " + std::to_string(limit) + " bytes";
      bytes.clear();
      return false;
    }
    bytes.append(buffer, size_t(n));
  }
}

ReadStatus readRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& why) {
  bytes.clear();
  const int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0) {
    // errno is copied before any other call can overwrite it.
    const int error = errno;
    why = openErrorText(error);
    return error == ENOENT ? ReadStatus::Missing : ReadStatus::Refused;
  }
  const bool read = readBounded(fd, limit, bytes, why);
  ::close(fd);
  return read ? ReadStatus::Ok : ReadStatus::Refused;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  // symlink_status does not follow the link. Resolving it here makes the rename replace the link's
  // target, not the link itself.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
  }
  struct stat st;
  // A target that does not exist is allowed; the new file gets mode 0666 minus the umask.
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return false;
  }
  const std::string temporary = temporaryName(target);
  // O_EXCL makes the open fail rather than reuse a file that already has this name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  // Copies the old permission bits, including setuid, setgid and sticky.
  if (ok && exists) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  int error = ok ? 0 : errno;
  // A failed close also fails the whole call, so the rename never installs a file whose close
  // reported an error.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // The rename stays within one folder, so the target is swapped in one step.
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    why = std::strerror(error);
  }
  return ok;
}

// The setting applies to the whole process.
void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
