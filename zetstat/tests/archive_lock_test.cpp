// Two zetstat programs on one DATISTAT.ZET (two windows in one folder): every
// archive operation holds an advisory lock (flock) on the archive, and a save
// holds it from the check that chooses the record's place to the write, so a
// save lands as one whole record where its user chose it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "data_support.h"
#include "platform/machine.h"
#include "program_run.h"
#include "zetstat/data/archive.h"
#include "zetstat/data/archive_record.h"
#include "zetstat/data/data_set.h"
#include "zetstat/entry/data_menu.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::Bytes;
using testing::KeyedScreen;
using testing::ReadBytes;
using testing::Records;
using testing::SampleRecord;
using testing::TypeValues;
using testing::WriteBytes;

// What another process can take on `path` right now.
struct Probe {
  bool shared = false;     // a shared lock could be taken
  bool exclusive = false;  // an exclusive lock could be taken
};

Probe ProbeLock(const std::string& path) {
  Probe p;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return p;
  // Another open file description conflicts with this process's own locks too.
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    p.shared = true;
    ::flock(fd, LOCK_UN);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    p.exclusive = true;
    ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return p;
}

void TypedSampleOne() {
  Data.count1 = 2;
  Data.kind1 = DataKind::Numeric;
  Data.numeric1[1] = "1";
  Data.numeric1[2] = "2";
  Data.currentSample = "1";
  Data.currentKind = DataKind::Numeric;
}

std::vector<Bytes> FourRecords() {
  std::vector<Bytes> records;
  for (int i = 1; i <= 4; ++i) records.push_back(SampleRecord('N', "r" + std::to_string(i), {std::to_string(i)}));
  return records;
}

struct LockCase {
  const char* name;
  bool archivePresent;
  std::function<void()> operation;
  bool exclusive;  // else shared
};
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class ArchiveLocking : public ::testing::TestWithParam<LockCase> {
 protected:
  void SetUp() override { ClearDataSet(); }
  void TearDown() override { SetDosFaultHook(nullptr); }
  testing::TestFolder folder;
};

// At every file operation of the archive the lock is held: a writer's alone,
// a reader's shared with other readers. While the archive is missing, its
// folder is locked instead, so that two programs cannot both create it.
TEST_P(ArchiveLocking, HoldsTheLockAtEveryFileOperation) {
  const LockCase& c = GetParam();
  if (c.archivePresent) WriteBytes(kArchiveName, Records(FourRecords()));
  TypedSampleOne();
  std::vector<std::pair<DosOperation, Probe>> seen;
  SetDosFaultHook([&](std::string_view name, DosOperation op) {
    if (name == kArchiveName) seen.push_back({op, ProbeLock(c.archivePresent ? kArchiveName : ".")});
    return kIoOk;
  });
  c.operation();
  SetDosFaultHook(nullptr);
  ASSERT_FALSE(seen.empty());
  for (const auto& [op, probe] : seen) {
    EXPECT_FALSE(probe.exclusive) << "operation " << int(op) << ": not locked";
    EXPECT_EQ(probe.shared, !c.exclusive) << "operation " << int(op);
  }
  // Released afterwards.
  Probe after = ProbeLock(c.archivePresent ? kArchiveName : ".");
  EXPECT_TRUE(after.exclusive);
}

INSTANTIATE_TEST_SUITE_P(
    , ArchiveLocking,
    ::testing::Values(LockCase{"List", true, [] { ListArchive(); }, false},
                      LockCase{"Load", true, [] { FindAndLoadRecord("r3"); }, false},
                      LockCase{"Check", true, [] { CheckNameInArchive("r9"); }, false},
                      LockCase{"Append", true, [] { WriteRecord("nuovo", 'N', 0); }, true},
                      LockCase{"Replace", true, [] { WriteRecord("nuovo", 'V', 1); }, true},
                      LockCase{"ListMissing", false, [] { ListArchive(); }, false},
                      LockCase{"AppendMissing", false, [] { WriteRecord("nuovo", 'N', 0); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- other zetstat programs in the same folder --------------------------------------

const std::string kSave = "F10 Enter Down Down Down Enter ";  // from the idle main screen

std::string SaveSample(const std::string& value, const std::string& name) {
  return "F10 Enter Enter Enter " + TypeValues({value}) + "Enter Enter " + kSave + "\"" + name + "\" Enter ";
}

// The real program, headless in the current folder, started without waiting.
pid_t StartZetstat(const std::string& keys, const std::string& tag) {
  std::ofstream(tag + ".keys") << keys;
  pid_t pid = fork();
  if (pid == 0) {
    std::string keysFile = tag + ".keys", traceFile = tag + ".trace", errors = tag + ".errors";
    int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    execl(ZETSTAT_PATH, ZETSTAT_PATH, "--headless", "--keys", keysFile.c_str(), "--trace", traceFile.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether process `pid` comes to wait for a flock within `limit` (the kernel
// lists a blocked request as "-> FLOCK ... PID ...").
bool WaitsForALock(pid_t pid, std::chrono::seconds limit) {
  const std::string mark = " " + std::to_string(pid) + " ";
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("-> FLOCK") != std::string::npos && line.find(mark) != std::string::npos) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;  // ended without waiting (and is reaped)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A save under a new name, between its check (four records: room for one more)
// and its append: another program saving then waits, finds the archive full
// afterwards and replaces the record its user chooses.
TEST(TwoPrograms, AnotherSaveWaitsWhileACheckLeadsToItsAppend) {
  std::vector<Bytes> records = FourRecords();
  Bytes four = Records(records);
  KeyedScreen s("Down Down Down Enter \"nuovo\" Enter", "vga", &four);
  TypedSampleOne();
  pid_t other = -1;
  bool waited = false;
  SetDosFaultHook([&](std::string_view name, DosOperation op) {
    if (name == kArchiveName && op == DosOperation::Close && other < 0) {  // the check has read the archive
      other = StartZetstat(SaveSample("5", "altro") + "3 Enter F3", "other");
      waited = WaitsForALock(other, std::chrono::seconds(20));
    }
    return kIoOk;
  });
  try {
    DataMenu();
  } catch (const platform::ProgramExit&) {
  }
  SetDosFaultHook(nullptr);
  ASSERT_GT(other, 0);
  EXPECT_TRUE(waited) << "the other program's save did not wait";
  EXPECT_EQ(WaitFor(other), 0) << testing::ReadText("other.errors");
  EXPECT_NE(testing::ReadText("other.trace").find(testing::CatalogueText("ZETE083")), std::string::npos)
      << "the other program found the archive full";
  records[2] = SampleRecord('N', "altro", {"5"});
  records.push_back(SampleRecord('N', "nuovo", {"1", "2"}));
  EXPECT_EQ(ReadBytes(kArchiveName), Records(records));
}

// Two programs saving at the same moment, again and again: each save is one
// whole record of its own after the three that were there.
TEST(TwoPrograms, SavingAtOnceEachWritesOneWholeRecord) {
  testing::TestFolder folder;
  folder.copyDelivered();
  std::vector<Bytes> three = FourRecords();
  three.pop_back();
  for (int round = 0; round < 5; ++round) {
    WriteBytes(kArchiveName, Records(three));
    pid_t a = StartZetstat(SaveSample("11", "alfa") + "F3", "a");
    pid_t b = StartZetstat(SaveSample("22", "beta") + "F3", "b");
    ASSERT_EQ(WaitFor(a), 0) << testing::ReadText("a.errors");
    ASSERT_EQ(WaitFor(b), 0) << testing::ReadText("b.errors");
    Bytes alfa = SampleRecord('N', "alfa", {"11"}), beta = SampleRecord('N', "beta", {"22"});
    Bytes archive = ReadBytes(kArchiveName);
    std::vector<Bytes> ab = three, ba = three;
    ab.insert(ab.end(), {alfa, beta});
    ba.insert(ba.end(), {beta, alfa});
    EXPECT_TRUE(archive == Records(ab) || archive == Records(ba)) << "round " << round << ": "
                                                                  << archive.size() << " bytes";
  }
}

}  // namespace
}  // namespace zetstat
