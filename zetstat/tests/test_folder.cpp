/*
 * Gives each test a fresh temporary folder that is the current folder for the test's life and is
 * deleted afterwards, plus helpers that read and write whole files as bytes or text and build
 * length-prefixed text records. The constructor saves the previous current folder, and the
 * destructor goes back to it before deleting the temporary one.
 */
#include "test_folder.h"

#include "zetstat/toolkit/dos_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace zetstat::testing {

TestFolder::TestFolder() {
  // Files placed elsewhere by an earlier run in this process go back to the
  // current folder, which is this one.
  ClearFileFolders();
  previous_ = std::filesystem::current_path();
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, null-terminated buffer
  // of its own rather than the string's data.
  std::string pattern = (std::filesystem::temp_directory_path() / "zetstat-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) ADD_FAILURE() << "cannot make a test folder";
  path_ = name.data();
  std::filesystem::current_path(path_);
}

TestFolder::~TestFolder() {
  ClearFileFolders();
  std::filesystem::current_path(previous_);
  std::error_code ec;
  // Owner permissions are given back first so that remove_all can enter and delete what a test
  // made read-only; the error_code overloads keep a failure from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

void TestFolder::copyDelivered(const std::string& language) {
  std::filesystem::path from = std::filesystem::path(ZETSTAT_FILES_DIR) / language;
  // Only regular files are copied, and copy_file with default options refuses a name that already
  // exists in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Example: TextRecord(10, 2, "abc") gives two blanks, the byte 3, 'a' 'b' 'c', then four blanks;
// text that would pass the record's end is not copied.
std::vector<uint8_t> TextRecord(int size, int lengthAt, const std::string& text) {
  std::vector<uint8_t> record(size_t(size), ' ');
  record[size_t(lengthAt)] = uint8_t(text.size());
  for (size_t i = 0; i < text.size() && size_t(lengthAt) + 1 + i < record.size(); ++i)
    record[size_t(lengthAt) + 1 + i] = uint8_t(text[i]);
  return record;
}

}  // namespace zetstat::testing
