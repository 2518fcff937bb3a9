// Linked into every test program: the process gets a temporary folder of its
// own, with a unique name, that TMPDIR and TEST_TMPDIR name while it runs (so
// std::filesystem::temp_directory_path, ::testing::TempDir and the programs a
// test starts all write there), and that is removed with its contents when
// the process ends. Two test runs at once never meet in /tmp, and none leaves
// a file behind.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/test_support/temp_folder.h"

namespace {

class OwnTempFolder {
 public:
  OwnTempFolder() : owner_(getpid()) {
    std::error_code ec;
    path_ = platform::MakeUniqueFolder(std::filesystem::temp_directory_path(ec), "test");
    if (path_.empty()) return;
    setenv("TMPDIR", path_.c_str(), 1);
    setenv("TEST_TMPDIR", path_.c_str(), 1);
  }
  ~OwnTempFolder() {
    // A child forked by a test ends without taking the folder away.
    if (path_.empty() || getpid() != owner_) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
    std::filesystem::remove_all(path_, ec);
  }

 private:
  pid_t owner_;
  std::filesystem::path path_;
};

const OwnTempFolder ownTempFolder;

}  // namespace
