// A folder of a test's own under the temporary folder, with a unique name,
// removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Makes a folder PREFIX-XXXXXX with a unique name in `parent`; empty on failure.
std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace platform
