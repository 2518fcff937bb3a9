// zetstat in a folder it may not write: a read-only error log, an error log
// on a full disk, a read-only archive, an archive on a full file system. Every
// failure ends on the program's own error path, the fatal error screen with
// the report that belongs to it, exit code 5, and no byte of the archive
// changes. Real conditions are made where the machine allows (an immutable
// file needs root, a small file system a mount namespace); elsewhere the test
// says why it was skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data_support.h"
#include "program_run.h"
#include "zetstat/data/archive_record.h"

namespace zetstat {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ReadBytes;
using testing::RunZetstat;

// Keys of a save: two values typed as sample 1 and an empty sample 2, then
// the data menu's save with a new name.
const std::string kTypeAndSave =
    "F10 Enter Enter Enter \"4\" Enter \"5\" Enter Enter Enter F10 Enter Down Down Down Enter Enter \"nuovo\" Enter ";
// On the error screen: a key other than F3 (the alert), then F3.
const std::string kLeaveErrorScreen = "x F3";

// The report's component, code and class on the error screen (column 46 of
// rows 7, 9 and 11, in the 8 x 16 cells of the text screen).
void ExpectReport(const testing::ProgramRun& r, const char* component, const char* code, const char* errorClass) {
  EXPECT_NE(r.trace.find("text 360 96 15 \"" + std::string(component) + "\""), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("text 360 128 15 \"" + std::string(code) + "\""), std::string::npos);
  EXPECT_NE(r.trace.find("text 360 160 15 \"" + std::string(errorClass) + "\""), std::string::npos);
}

// A file no one may change, root included, while it lives; false when the
// file system or the user cannot have it.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path) : path_(path) {
    if (::geteuid() == 0) immutable_ = made_ = std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) == 0;
    else made_ = ::chmod(path.c_str(), 0444) == 0;
  }
  ~ReadOnlyFile() {
    if (!immutable_) ::chmod(path_.c_str(), 0644);
    else if (std::system(("chattr -i '" + path_ + "' 2>/dev/null").c_str()) != 0)
      ADD_FAILURE() << path_ << " stays unchangeable";
  }
  bool made() const { return made_; }

 private:
  std::string path_;
  bool made_ = false, immutable_ = false;
};

class UnwritableFolder : public ::testing::Test {
 protected:
  void SetUp() override { folder.copyDelivered(); }
  testing::TestFolder folder;
};

TEST_F(UnwritableFolder, AnErrorLogOnAFullDiskStillEndsOnTheErrorScreen) {
  fs::remove(kArchiveName);  // the save's failure: a folder in the archive's place
  fs::create_directory(kArchiveName);
  fs::create_symlink("/dev/full", "ERRORE.ZET");
  auto r = RunZetstat(kTypeAndSave + kLeaveErrorScreen);
  EXPECT_EQ(r.code, 5);
  ExpectReport(r, "ZETSSSCR", "091", "AFI");
  EXPECT_EQ(r.trace.find("key x"), std::string::npos) << "the run ended when the log could not be written";
}

TEST_F(UnwritableFolder, AReadOnlyErrorLogStillEndsOnTheErrorScreen) {
  fs::remove(kArchiveName);
  fs::create_directory(kArchiveName);
  std::ofstream("ERRORE.ZET") << "an older report\r\n";
  ReadOnlyFile readOnly("ERRORE.ZET");
  if (!readOnly.made()) GTEST_SKIP() << "no read-only file can be made here";
  auto r = RunZetstat(kTypeAndSave + kLeaveErrorScreen);
  EXPECT_EQ(r.code, 5);
  ExpectReport(r, "ZETSSSCR", "091", "AFI");
  EXPECT_EQ(testing::ReadText("ERRORE.ZET"), "an older report\r\n");
}

TEST_F(UnwritableFolder, AReadOnlyArchiveLoadsButASaveEndsOnTheErrorScreenUnchanged) {
  const Bytes archive = testing::Records({testing::SampleRecord('N', "vecchio", {"1", "2", "3"})});
  testing::WriteBytes(kArchiveName, archive);
  ReadOnlyFile readOnly(kArchiveName);
  if (!readOnly.made()) GTEST_SKIP() << "no read-only file can be made here";
  // Load record 1 into sample 1 (the slot chooser), then save it under a new name.
  auto r = RunZetstat("F10 Enter Down Enter 1 Enter Enter F10 Enter Down Down Down Enter \"copia\" Enter " +
                      kLeaveErrorScreen);
  EXPECT_EQ(r.code, 5);
  ExpectReport(r, "ZETSSSCR", "091", "AFI");
  EXPECT_EQ(ReadBytes(kArchiveName), archive);
  EXPECT_NE(testing::ReadText("ERRORE.ZET").find("ZETSSSCR\r\n091\r\nAFI\r\nDATISTAT.ZET\r\n"), std::string::npos);
}

TEST_F(UnwritableFolder, AnArchiveOnAFullFileSystemIsLeftAsItWas) {
  // A file system of 64 KB of its own, in a mount namespace that ends with the
  // run: the program's files with an empty archive, then a filler that takes
  // the rest.
  const fs::path dir = folder.path() / "small";
  fs::create_directory(dir);
  const std::string script = (folder.path() / "run.sh").string();
  std::ofstream(script) << "set -e\n"
                        << "mount -t tmpfs -o size=64k tmpfs '" << dir.string() << "'\n"
                        << "cp '" << ZETSTAT_FILES_DIR << "'/*.ZET '" << dir.string() << "'/\n"
                        << ": > '" << dir.string() << "/DATISTAT.ZET'\n"
                        << "dd if=/dev/zero of='" << dir.string() << "/filler' bs=1k count=64 2>/dev/null || true\n"
                        << "cd '" << dir.string() << "'\n"
                        << "set +e\n'" << ZETSTAT_PATH << "' --headless --keys '" << (folder.path() / "keys.txt").string()
                        << "' --trace '"
                        << (folder.path() / "trace.txt").string() << "'\n"
                        << "code=$?\ncp DATISTAT.ZET '" << (folder.path() / "after.ZET").string() << "'\nexit $code\n";
  std::ofstream(folder.path() / "keys.txt") << kTypeAndSave << kLeaveErrorScreen;
  if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace can be made here";
  const int status = std::system(("unshare -m sh '" + script + "' >" + (folder.path() / "run.log").string() + " 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) != 5 && !fs::exists(folder.path() / "after.ZET")) GTEST_SKIP() << "no tmpfs could be mounted: " << testing::ReadText(folder.path() / "run.log");
  EXPECT_EQ(WEXITSTATUS(status), 5);
  testing::ProgramRun r;
  r.trace = testing::ReadText(folder.path() / "trace.txt");
  ExpectReport(r, "ZETSSSCR", "092", "SCD");
  // The delivered archive is empty: its first record needs room the file
  // system does not have. (A record cut short by a full disk is undone by the
  // program; full_disk_test.cpp shows it with a file size limit, as a file
  // system of whole pages cannot cut a record of the archive's first five.)
  EXPECT_EQ(ReadBytes(folder.path() / "after.ZET"), Bytes());
}

}  // namespace
}  // namespace zetstat
