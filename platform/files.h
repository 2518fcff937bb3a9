// Files as every program reads and writes them, whatever stands at a path.
//
// A reader opens without waiting (a FIFO without a writer does not hang it),
// takes only a regular file (a FIFO, a device or a folder is refused at once,
// never read for ever) and reads at most a bound it names. A writer of a whole
// file writes a temporary file beside it and renames it into place only when
// it is complete: a failed write leaves whatever was there, and a symlink
// stays a symlink, its target replaced.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Opens an existing file with `flags` (O_RDONLY or O_RDWR; O_CREAT is not
// for here) without blocking, and refuses anything but a regular file. The
// descriptor, blocking again and closed on exec; or -1 with errno: as open
// sets it, or EINVAL for something that is not a regular file.
int openRegularFile(const std::string& path, int flags);

// What errno says about a path, with EINVAL as openRegularFile sets it
// ("not a regular file"); else strerror's text.
std::string openErrorText(int error);

enum class ReadStatus { Ok, Missing, Refused };

// The whole of a regular file of at most `limit` bytes into `bytes`. Missing
// when there is no such file; Refused, with `why` ("not a regular file",
// "larger than 1048576 bytes", or the system's reason), for anything else.
ReadStatus readRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& why);

// Reads an open descriptor (standard input, say) to its end, at most `limit`
// bytes; false with `why` when it is longer or fails.
bool readBounded(int fd, size_t limit, std::string& bytes, std::string& why);

// Writes `bytes` as the whole file at `path`: through a symlink to its
// target, into a temporary file in the target's folder that replaces the
// target only when written and closed (keeping an old file's permissions).
// Refused, with nothing written, when something other than a regular file
// stands there. False with `why`; the temporary file is gone either way.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why);

// A write beyond the file size limit (ulimit -f) fails with EFBIG instead of
// killing the program with SIGXFSZ, so that the program's own handling of a
// full disk undoes it and says so.
void ignoreFileSizeSignal();

}  // namespace platform
