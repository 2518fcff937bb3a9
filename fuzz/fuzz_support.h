// Helpers shared by the fuzz targets: a private scratch folder that the target
// works in (zetstat opens its files from the current folder), files written
// from the input, a reader that takes the input apart, and the report of a
// broken property.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a fresh folder under the system's temporary folder the current folder,
// once per process, and removes it when the process ends.
inline void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
  static std::string folder;
  if (char* made = ::mkdtemp(pattern.data())) folder = made;
  else std::abort();
  std::filesystem::current_path(folder);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(folder, ec);
  });
}

// Empties the scratch folder (the key-script target's PrintScreen leaves pictures).
inline void EmptyScratchFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) std::filesystem::remove_all(entry.path(), ec);
}

// Replaces `name` with exactly these bytes.
inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::remove_all(name, ec);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A folder in the file's place: opening it must fail like a missing file.
inline void MakeFolder(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove_all(name, ec);
  std::filesystem::create_directory(name, ec);
}

inline void RemoveFile(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove_all(name, ec);
}

// A property of the code under test does not hold: report it and stop, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}
#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) ::fuzz::Fail(#condition); \
  } while (0)

// Takes the input apart front to back; past the end it yields zeros and empty texts.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string_view take(size_t n) {
    n = std::min(n, size_ - pos_);
    std::string_view s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  std::string_view rest() { return take(size_ - pos_); }
  size_t left() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
