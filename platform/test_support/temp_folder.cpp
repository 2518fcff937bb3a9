/*
 * Makes a uniquely named folder with mkdtemp, giving an empty path on failure, and gives
 * TempFolder such a folder, which it removes with its contents when destroyed.
 */
#include "platform/test_support/temp_folder.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

namespace platform {

std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent, const std::string& prefix) {
  const std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites XXXXXX in place, so the pattern is copied into a writable buffer ending in a
  // null byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) return {};
  return name.data();
}

TempFolder::TempFolder(const std::string& prefix)
    : path_(MakeUniqueFolder(std::filesystem::temp_directory_path(), prefix)) {}

TempFolder::~TempFolder() {
  // An empty path comes from a failed mkdtemp and leaves nothing to remove.
  if (path_.empty()) return;
  std::error_code ec;
  // A test may have taken the owner's rights away to make a folder unwritable.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace platform
