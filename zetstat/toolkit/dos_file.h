// The program's files in the manner of DOS: files of fixed-length records
// (open, position by record number, read, write, test for the end, close) and
// one text file written line by line. Every operation answers with the DOS I/O
// result that the program tests, 0 when it succeeded.
//
// Names are looked up without regard to case, as on a DOS disk:
// "stringhe.zet" serves for STRINGHE.ZET; a bare name in the current folder,
// or in the folder set for it with SetFileFolder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zetstat {

inline constexpr int kIoOk = 0;
inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoInvalidHandle = 6;
inline constexpr int kIoReadError = 100;     // also a read beyond the last record
inline constexpr int kIoWriteError = 101;
inline constexpr int kIoFileNotOpen = 103;
inline constexpr int kIoSeekError = 131;     // a negative record position

enum class DosOperation { Open, Create, Seek, Read, Write, Eof, Close };

// A failure to answer in place of an operation's own result, for tests that
// need results real files cannot produce (an invalid handle, a failing close).
// The hook returns 0 to let the operation run.
using DosFaultHook = std::function<int(std::string_view name, DosOperation operation)>;
void SetDosFaultHook(DosFaultHook hook);

// Where the file of a bare name is looked for instead of the current folder
// (an empty folder puts the current folder back). The program keeps using the
// bare name, in its reports too.
void SetFileFolder(std::string_view name, const std::filesystem::path& folder);
// Every file back in the current folder.
void ClearFileFolders();

// The name under which `name` exists in its folder, matched without regard to
// case; `name` itself (in its folder) when there is no such file.
std::string ResolveDosName(const std::string& name);

enum class DosAccess { Read, ReadWrite };

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens an existing file; it is never created. Records are `recordSize` bytes.
  int Open(const std::string& name, int recordSize, DosAccess access = DosAccess::Read);
  // Opens a file for reading and writing, creating it empty when there is
  // none; an existing file is never created anew or cut. A file that is
  // missing and cannot be made gives kIoFileNotFound.
  int OpenOrCreate(const std::string& name, int recordSize);
  // Positions on record `record` (from 0); a position beyond the end is allowed.
  int Seek(long record);
  // Reads the record at the position into `record` (recordSize bytes) and moves
  // on; a missing or incomplete record gives kIoReadError.
  int Read(uint8_t* record);
  int Write(const uint8_t* record);
  // atEnd: the position is at or beyond the last record.
  int Eof(bool& atEnd);
  int FileSize(long& records);
  // The file's length in bytes, a last record cut short included.
  int ByteSize(long long& bytes);
  int Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Name() const { return name_; }

 private:
  int fd_ = -1;
  int recordSize_ = 1;
  long position_ = 0;  // in records; -1 after a refused position
  std::string name_;
};

class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  // Creates the file anew, replacing an existing one.
  int Create(const std::string& name);
  // Writes the text and CR LF.
  int WriteLine(std::string_view text);
  int Close();

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace zetstat
