// A fresh folder for a test, made the current folder while the test runs, as
// zetstat opens its files from the current folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "zetstat/toolkit/dos_file.h"

namespace zetstat::testing {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Copies the delivered files of one language ("" Italian, "en" English).
  void copyDelivered(const std::string& language = "");

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::string ReadText(const std::filesystem::path& path);

// A record of `size` bytes with a length-prefixed text at `lengthAt`.
std::vector<uint8_t> TextRecord(int size, int lengthAt, const std::string& text);

// The operation's name, for naming a test case that makes it fail.
inline const char* OperationName(DosOperation operation) {
  switch (operation) {
    case DosOperation::Open: return "Open";
    case DosOperation::Create: return "Create";
    case DosOperation::Seek: return "Seek";
    case DosOperation::Read: return "Read";
    case DosOperation::Write: return "Write";
    case DosOperation::Eof: return "Eof";
    case DosOperation::Close: return "Close";
  }
  return "?";
}

}  // namespace zetstat::testing
