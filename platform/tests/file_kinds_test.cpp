// Whatever stands where a program reads or writes a file: a FIFO, a device, a
// folder, a file too large, a full disk. Readers answer at once and within
// their bound; a picture, a trace or a file replaced that cannot be written
// is an error, and what was at its path stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/png.h"
#include "platform/test_support/file_text.h"
#include "platform/test_support/limited_run.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Memory cap of 512 MiB, passed with the one-second time limit to each key-script run.
constexpr long long kMemory = 512ll << 20;

// The things other than a readable regular file that the parameterized tests put where a file is
// expected.
enum class Kind { Fifo, Folder, Device, DeviceLink, TooLarge };

// Gives each instantiated case a readable name; the return after the switch is reached only by a
// value outside the enum.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Fifo: return "Fifo";
    case Kind::Folder: return "Folder";
    case Kind::Device: return "Device";
    case Kind::DeviceLink: return "DeviceLink";
    case Kind::TooLarge: return "TooLarge";
  }
  return "?";
}

// Makes the thing of that kind at `name` in the folder; its path.
fs::path Make(const ScratchFolder& folder, Kind kind, const std::string& name, size_t tooLarge) {
  // Device creates nothing and returns /dev/zero itself; DeviceLink puts a symlink to it in the
  // folder, and the tests expect the link to be refused just like the device.
  switch (kind) {
    case Kind::Fifo: return folder.fifo(name);
    case Kind::Folder: fs::create_directory(folder / name); return folder / name;
    case Kind::Device: return "/dev/zero";
    case Kind::DeviceLink: fs::create_symlink("/dev/zero", folder / name); return folder / name;
    case Kind::TooLarge: {
      // One byte over the bound, e.g. 1001 bytes for a bound of 1000: the smallest size that must
      // be refused.
      std::ofstream(folder / name) << std::string(tooLarge + 1, 'a');
      return folder / name;
    }
  }
  return {};
}

class NotARegularFile : public ::testing::TestWithParam<Kind> {};

TEST_P(NotARegularFile, IsRefusedAtOnceByTheReader) {
  ScratchFolder folder;
  const fs::path path = Make(folder, GetParam(), "file", 1000);
  std::string bytes, why;
  // Every kind is refused with nothing read into bytes; only TooLarge gets a size reason, and it
  // names the bound.
  EXPECT_EQ(readRegularFile(path.string(), 1000, bytes, why), ReadStatus::Refused);
  EXPECT_EQ(why, GetParam() == Kind::TooLarge ? "larger than 1000 bytes" : "not a regular file");
  EXPECT_EQ(bytes, "");
}

TEST_P(NotARegularFile, AsAKeyScriptEndsTheProgramWithinASecondAndOneLine) {
  ScratchFolder folder;
  // For TooLarge the file is 16 MiB plus one byte, which the probe must refuse as a key script.
  const fs::path path = Make(folder, GetParam(), "keys", 16u << 20);
  const std::string err = (folder / "err").string();
  // stderr goes into the folder so the message can be checked. A FIFO with no writer would block
  // an open for reading, so hung catches a reader that waited past the one-second limit.
  const LimitedRun run = runLimited(std::string(PROBE_KEYS_PATH) + " --headless --keys " + path.string() + " 2>" + err,
                                    {1.0, kMemory});
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.code, 2);
  const std::string line = readWholeFile(err);
  // rfind at 0 is a prefix test: the message must begin with the program and the path, and the
  // reason after the colon may vary; the newline count demands exactly one line.
  EXPECT_EQ(line.rfind("probe_keys: cannot read key script " + path.string() + ": ", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

// The lambda names each case after its Kind, so a failure shows e.g. .../Fifo.
INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile,
                         ::testing::Values(Kind::Fifo, Kind::Folder, Kind::Device, Kind::DeviceLink, Kind::TooLarge),
                         [](const auto& info) { return std::string(KindName(info.param)); });

TEST(ReadRegularFile, ReadsAFileWithinItsBoundAndTellsAMissingOne) {
  ScratchFolder folder;
  std::ofstream(folder / "a") << "abc";
  std::string bytes, why;
  EXPECT_EQ(readRegularFile((folder / "a").string(), 3, bytes, why), ReadStatus::Ok);
  EXPECT_EQ(bytes, "abc");
  // A missing path has its own status, distinct from Refused.
  EXPECT_EQ(readRegularFile((folder / "b").string(), 3, bytes, why), ReadStatus::Missing);
}

// --- writing ---------------------------------------------------------------------

Framebuffer Picture() {
  // A small frame with one pixel set, enough for writePng to have real content.
  Framebuffer frame(64, 32);
  frame.set(5, 0, 4);
  return frame;
}

TEST(ReplaceFile, WritesThroughASymlinkToItsTargetAndKeepsTheLink) {
  ScratchFolder folder;
  std::ofstream(folder / "target") << "old";
  fs::create_symlink("target", folder / "link");
  std::string why;
  // The link and its target are written through; the entry count of 2 shows no temporary file was
  // left and the link was not replaced by a regular file.
  ASSERT_TRUE(replaceFile((folder / "link").string(), "new", why)) << why;
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(readWholeFile((folder / "target").string()), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, LeavesAFifoOrAFolderWhereTheyStand) {
  ScratchFolder folder;
  folder.fifo("fifo");
  fs::create_directory(folder / "folder");
  for (const char* name : {"fifo", "folder"}) {
    std::string why;
    // Both kinds give the same reason.
    EXPECT_FALSE(replaceFile((folder / name).string(), "x", why)) << name;
    EXPECT_EQ(why, "not a regular file");
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_directory(folder / "folder"));
  // Two entries: nothing was created beside the FIFO and the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// A picture the disk cannot take (a file size limit for a full disk) leaves
// the old file byte for byte and no temporary file; the program says so in
// one line and ends with 2, not killed by SIGXFSZ.
TEST(Screenshot, ThatCannotBeWrittenLeavesTheOldFileAndFailsTheRun) {
  // The old file is 100 bytes; it must survive unchanged when the new picture cannot be written.
  ScratchFolder folder;
  const std::string old(100, 'o');
  std::ofstream(folder / "shot.png") << old;
  std::ofstream(folder / "keys") << "x";
  const LimitedRun run =
      runLimited("cd " + folder.path().string() + " && " + PROBE_KEYS_PATH +
                     " --headless --keys keys --screenshot shot.png 2>err",
                 {5.0, 0, 200});
  // Signal 0 means the process ended by itself, not killed by the size limit.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(readWholeFile((folder / "shot.png").string()), old);
  // The message names the path as given on the command line, relative to the folder the command
  // was run in.
  EXPECT_EQ(readWholeFile((folder / "err").string()), "probe_keys: cannot write shot.png\n");
  // Three entries, shot.png, keys and err: no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

TEST(Screenshot, IntoAFifoLeavesTheFifoAndAKeyScriptShotFailsTheRunToo) {
  ScratchFolder folder;
  const fs::path fifo = folder.fifo("shot.png");
  // writePng itself refuses the FIFO, and is_fifo shows it was not replaced.
  EXPECT_FALSE(writePng(fifo.string(), Picture()));
  EXPECT_TRUE(fs::is_fifo(fifo));
  // The key script takes a shot into the FIFO before typing x; that shot failing must end the run
  // with 2 just as a --screenshot would.
  std::ofstream(folder / "keys") << "shot shot.png\nx";
  const LimitedRun run =
      runLimited("cd " + folder.path().string() + " && " + PROBE_KEYS_PATH + " --headless --keys keys 2>err", {1.0});
  EXPECT_FALSE(run.hung);
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(readWholeFile((folder / "err").string()), "probe_keys: cannot write shot.png\n");
}

TEST(Trace, OnAFullDiskFailsTheRun) {
  ScratchFolder folder;
  std::ofstream(folder / "keys") << "x";
  // /dev/full opens, but every write to it fails as if the disk were full.
  const LimitedRun run = runLimited("cd " + folder.path().string() + " && " + PROBE_KEYS_PATH +
                                        " --headless --keys keys --trace /dev/full 2>err",
                                    {5.0});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(readWholeFile((folder / "err").string()), "probe_keys: cannot write trace /dev/full\n");
}

TEST(Recording, CutShortByAFullDiskFailsTheRun) {
  ScratchFolder folder;
  std::string keys;
  // Forty key presses give the recording enough to write that the 300 limit passed to runLimited
  // cuts it short.
  for (int i = 0; i < 40; ++i) keys += "b ";
  std::ofstream(folder / "keys") << keys;
  const LimitedRun run = runLimited("cd " + folder.path().string() + " && " + PROBE_KEYS_PATH +
                                        " --headless --keys keys --record rec 2>err",
                                    {5.0, 0, 300});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 2);
  const std::string err = readWholeFile((folder / "err").string());
  // A prefix test: the reason after the colon is not fixed.
  EXPECT_EQ(err.rfind("probe_keys: the recording rec stopped: ", 0), 0u) << err;
}

}  // namespace
}  // namespace platform
