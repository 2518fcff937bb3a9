// A record is written whole or not at all: a write that the disk cuts short
// (here: a file size limit, as a full disk or a quota would) leaves the file
// exactly as it was, whether the record was appended or written over one.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "test_folder.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::ReadBytes;
using testing::TestFolder;
using testing::WriteBytes;

// Files may grow only to `bytes` while it lives; the signal for a write beyond
// is ignored, so the write fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(seed + i * 7);
  return bytes;
}

struct CutShort {
  const char* name;
  size_t fileSize;  // before the write
  long record;      // written at
  rlim_t limit;     // the file may not grow beyond
};
void PrintTo(const CutShort& c, std::ostream* os) { *os << c.name; }

class RecordWrite : public ::testing::TestWithParam<CutShort> {};

TEST_P(RecordWrite, CutShortLeavesTheFileAsItWas) {
  TestFolder folder;
  const CutShort c = GetParam();
  const std::vector<uint8_t> before = Pattern(c.fileSize, 3);
  WriteBytes("DATISTAT.ZET", before);
  const std::vector<uint8_t> record = Pattern(720, 100);
  RecordFile file;
  ASSERT_EQ(file.Open("DATISTAT.ZET", 720, DosAccess::ReadWrite), kIoOk);
  ASSERT_EQ(file.Seek(c.record), kIoOk);
  {
    FileSizeLimit limit(c.limit);
    EXPECT_EQ(file.Write(record.data()), kIoWriteError);
  }
  EXPECT_EQ(file.Close(), kIoOk);
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"), before);
}

INSTANTIATE_TEST_SUITE_P(
    , RecordWrite,
    ::testing::Values(CutShort{"AppendedHalfway", 1440, 2, 1800},     // 360 of 720 bytes fit
                      CutShort{"AfterAFragment", 1000, 1, 1200},      // over 280 bytes of a fragment, then 200 new
                      CutShort{"BeyondTheEnd", 720, 3, 2400},         // a hole, then part of the record
                      CutShort{"NothingFits", 1440, 2, 1440}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordOverwrite, AWholeRecordWithinTheLimitIsWritten) {
  TestFolder folder;
  WriteBytes("DATISTAT.ZET", Pattern(1440, 3));
  const std::vector<uint8_t> record = Pattern(720, 100);
  RecordFile file;
  ASSERT_EQ(file.Open("DATISTAT.ZET", 720, DosAccess::ReadWrite), kIoOk);
  ASSERT_EQ(file.Seek(1), kIoOk);
  {
    FileSizeLimit limit(1440);  // writing over a record needs no room
    EXPECT_EQ(file.Write(record.data()), kIoOk);
  }
  file.Close();
  std::vector<uint8_t> expected = Pattern(1440, 3);
  std::copy(record.begin(), record.end(), expected.begin() + 720);
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"), expected);
}

}  // namespace
}  // namespace zetstat
