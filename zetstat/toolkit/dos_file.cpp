#include "zetstat/toolkit/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace zetstat {

namespace {

DosFaultHook faultHook;

int InjectedFault(std::string_view name, DosOperation operation) {
  return faultHook ? faultHook(name, operation) : kIoOk;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The DOS result of a failed open or create.
int OpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return kIoFileNotFound;
    case EMFILE:
    case ENFILE: return 4;  // too many open files
    default: return kIoAccessDenied;
  }
}

// Writes all of `size` bytes; false on any failure (a full disk included).
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// Reads exactly `size` bytes at `offset`.
bool ReadAll(int fd, uint8_t* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Writes exactly `size` bytes at `offset`; false on any failure.
bool WriteAllAt(int fd, const uint8_t* data, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd, data + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

void SetDosFaultHook(DosFaultHook hook) { faultHook = std::move(hook); }

namespace {
// Folders set for bare names, the names in upper case.
std::map<std::string, std::filesystem::path>& fileFolders() {
  static std::map<std::string, std::filesystem::path> folders;
  return folders;
}
std::string upper(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void SetFileFolder(std::string_view name, const std::filesystem::path& folder) {
  if (folder.empty()) fileFolders().erase(upper(name));
  else fileFolders()[upper(name)] = folder;
}

void ClearFileFolders() { fileFolders().clear(); }

std::string ResolveDosName(const std::string& bareOrPath) {
  std::error_code ec;
  std::filesystem::path path(bareOrPath);
  if (!path.has_parent_path()) {
    auto placed = fileFolders().find(upper(bareOrPath));
    if (placed != fileFolders().end()) path = placed->second / path;
  }
  const std::string name = path.string();
  if (std::filesystem::exists(path, ec)) return name;
  std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string wanted = path.filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, wanted))
      return path.has_parent_path() ? (path.parent_path() / candidate).string() : candidate;
  }
  return name;
}

// --- files of records ----------------------------------------------------------

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

int RecordFile::Open(const std::string& name, int recordSize, DosAccess access) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  name_ = name;
  recordSize_ = recordSize > 0 ? recordSize : 1;
  position_ = 0;
  if (int fault = InjectedFault(name, DosOperation::Open)) return fault;
  // A folder, a FIFO or a device in the file's place is refused at once
  // (EINVAL), never waited on or read without end.
  const int fd = platform::openRegularFile(ResolveDosName(name), access == DosAccess::Read ? O_RDONLY : O_RDWR);
  if (fd < 0) return OpenError(errno);
  fd_ = fd;
  return kIoOk;
}

int RecordFile::OpenOrCreate(const std::string& name, int recordSize) {
  int result = Open(name, recordSize, DosAccess::ReadWrite);
  if (result != kIoFileNotFound) return result;
  // A file that cannot be made is still missing. O_EXCL: a file that
  // appeared meanwhile is opened, not replaced.
  if (InjectedFault(name, DosOperation::Create) != kIoOk) return kIoFileNotFound;
  const int fd = ::open(ResolveDosName(name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno != EEXIST) return kIoFileNotFound;
  if (fd >= 0) ::close(fd);
  return Open(name, recordSize, DosAccess::ReadWrite);
}

int RecordFile::Seek(long record) {
  if (int fault = InjectedFault(name_, DosOperation::Seek)) return fault;
  if (fd_ < 0) return kIoFileNotOpen;
  if (record < 0) {
    position_ = -1;
    return kIoSeekError;
  }
  position_ = record;
  return kIoOk;
}

int RecordFile::Read(uint8_t* record) {
  if (int fault = InjectedFault(name_, DosOperation::Read)) return fault;
  if (fd_ < 0) return kIoFileNotOpen;
  if (position_ < 0) return kIoReadError;
  off_t offset = off_t(position_) * recordSize_;
  size_t done = 0;
  while (done < size_t(recordSize_)) {
    ssize_t n = ::pread(fd_, record + done, size_t(recordSize_) - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kIoReadError;  // the end of the file, or a read failure
    done += size_t(n);
  }
  ++position_;
  return kIoOk;
}

int RecordFile::Write(const uint8_t* record) {
  if (int fault = InjectedFault(name_, DosOperation::Write)) return fault;
  if (fd_ < 0) return kIoFileNotOpen;
  if (position_ < 0) return kIoWriteError;
  const off_t offset = off_t(position_) * recordSize_;
  const size_t size = size_t(recordSize_);
  // A record is written whole or not at all. The bytes it covers are kept
  // first, so that a write the disk cuts short (full, or over a quota) can be
  // undone: the file is put back as it was, not left with part of a record.
  struct stat st;
  if (::fstat(fd_, &st) != 0) return kIoWriteError;
  const off_t oldSize = st.st_size;
  std::vector<uint8_t> before(size);
  const size_t kept = offset < oldSize ? std::min(size, size_t(oldSize - offset)) : 0;
  if (kept && !ReadAll(fd_, before.data(), kept, offset)) return kIoWriteError;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, record + done, size - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (done > 0) {
        if (kept) WriteAllAt(fd_, before.data(), kept, offset);
        if (offset + off_t(done) > oldSize && ::ftruncate(fd_, oldSize) != 0) {
          // Nothing more can be done: the failure is reported all the same.
        }
      }
      return kIoWriteError;
    }
    done += size_t(n);
  }
  ++position_;
  return kIoOk;
}

int RecordFile::FileSize(long& records) {
  long long bytes = 0;
  const int result = ByteSize(bytes);
  records = long(bytes / recordSize_);
  return result;
}

int RecordFile::ByteSize(long long& bytes) {
  bytes = 0;
  if (fd_ < 0) return kIoFileNotOpen;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return kIoReadError;
  bytes = st.st_size;
  return kIoOk;
}

int RecordFile::Eof(bool& atEnd) {
  atEnd = true;
  if (int fault = InjectedFault(name_, DosOperation::Eof)) return fault;
  long records = 0;
  if (int result = FileSize(records)) return result;
  atEnd = position_ < 0 || position_ >= records;
  return kIoOk;
}

int RecordFile::Close() {
  int fault = InjectedFault(name_, DosOperation::Close);
  if (fd_ < 0) return fault ? fault : kIoFileNotOpen;
  int result = ::close(fd_) == 0 ? kIoOk : kIoWriteError;
  fd_ = -1;
  return fault ? fault : result;
}

// --- the text file ---------------------------------------------------------------

TextFileWriter::~TextFileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

int TextFileWriter::Create(const std::string& name) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  name_ = name;
  if (int fault = InjectedFault(name, DosOperation::Create)) return fault;
  // O_NONBLOCK: a FIFO with no reader is a failure, not a wait.
  int fd = ::open(ResolveDosName(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return OpenError(errno);
  fd_ = fd;
  return kIoOk;
}

int TextFileWriter::WriteLine(std::string_view text) {
  if (int fault = InjectedFault(name_, DosOperation::Write)) return fault;
  if (fd_ < 0) return kIoFileNotOpen;
  std::string line(text);
  line += "\r\n";
  return WriteAll(fd_, line.data(), line.size()) ? kIoOk : kIoWriteError;
}

int TextFileWriter::Close() {
  int fault = InjectedFault(name_, DosOperation::Close);
  if (fd_ < 0) return fault ? fault : kIoFileNotOpen;
  int result = ::close(fd_) == 0 ? kIoOk : kIoWriteError;
  fd_ = -1;
  return fault ? fault : result;
}

}  // namespace zetstat
