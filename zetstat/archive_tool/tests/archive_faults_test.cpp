// The archive under faults, with the real programs: two writers at once on an
// archive that does not exist yet, a replace racing an import, writes cut
// short by a full disk (a file size limit), FIFOs, devices and folders where
// files should be, outputs that cannot be written, and the two programs
// choosing the same archive. Rounds of the races: ARCHIVE_RACE_ROUNDS.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "data_support.h"
#include "program_run.h"
#include "platform/test_support/limited_run.h"
#include "zetstat/archive_tool/archive_tool.h"
#include "zetstat/data/archive_record.h"
#include "zetstat/tests/menu_keys.h"

namespace zetstat {
namespace {

namespace fs = std::filesystem;
using platform::LimitedRun;
using platform::runLimited;
using testing::Bytes;
using testing::kNewSamples;
using testing::kSave;
using testing::Named;
using testing::ReadBytes;
using testing::ReadText;
using testing::Records;
using testing::SampleRecord;
using testing::TypeValues;
using testing::WriteBytes;

// A memory limit of 512 MiB (512 << 20 = 536870912 bytes), given as the second field of
// runLimited's limits in the tests that must not let a reading run away with memory.
constexpr long long kMemory = 512ll << 20;

// Reads the round count from ARCHIVE_RACE_ROUNDS when it is set. atoi gives 0 for a text that is
// not a number, and max raises that to 1, so "0" or "x" still run one round. When the variable is
// unset, `normal` is used.
int Rounds(int normal) {
  const char* rounds = std::getenv("ARCHIVE_RACE_ROUNDS");
  return rounds ? std::max(1, std::atoi(rounds)) : normal;
}

// The arguments go unquoted into one shell line, so a test may add redirections and `&` to them.
std::string Tool(const std::string& args) { return std::string(ZETSTAT_ARCHIVE_PATH) + " " + args; }

// zetstat headless in the current folder with `keys`, its trace in trace-NAME
// (none when `trace` is false).
std::string Zetstat(const std::string& keys, const std::string& name, bool trace = true) {
  // Writes the key script into keys-NAME in the current folder before the command that reads it is
  // built; each test gives its own NAME.
  std::ofstream("keys-" + name) << keys;
  return std::string(ZETSTAT_PATH) + " --headless --keys keys-" + name + (trace ? " --trace trace-" + name : "");
}

// The names of an archive's whole records, in order.
std::vector<std::string> Names(const Bytes& archive) {
  std::vector<std::string> names;
  // Only whole records are decoded: a tail shorter than kArchiveRecordSize is skipped, so 2.5
  // records' worth of bytes gives two names.
  for (size_t at = 0; at + kArchiveRecordSize <= archive.size(); at += kArchiveRecordSize) {
    ArchiveRecord record;
    DecodeArchiveRecord(archive.data() + at, record);
    names.push_back(record.name.str());
  }
  return names;
}

class ArchiveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.copyDelivered();
    // Without this, a test that means to make a new archive in the data folder would find the
    // current folder's archive first.
    fs::remove("DATISTAT.ZET");  // each test says where its archive is
    std::ofstream("a.csv") << "value\n1\n";
    std::ofstream("b.csv") << "value\n2\n";
  }
  testing::TestFolder folder;
};

// --- two writers at once ---------------------------------------------------------

TEST_F(ArchiveFaults, TwoImportsOnAnArchiveNotThereYetBothKeepTheirRecords) {
  // Each round uses its own data folder data0, data1, ..., so each race starts with no archive at
  // all. `wait` holds the shell until both background imports end.
  for (int round = 0; round < Rounds(20); ++round) {
    // A variable prefix applies only to the one command it precedes, so it is repeated before each
    // background command.
    const std::string data = "XDG_DATA_HOME=$PWD/data" + std::to_string(round) + " ";
    const LimitedRun run = runLimited(data + Tool("import a a.csv >/dev/null & ") + data +
                                          Tool("import b b.csv >/dev/null & wait"),
                                      {10.0});
    ASSERT_FALSE(run.hung);
    const auto names = Names(ReadBytes("data" + std::to_string(round) + "/zetstat/DATISTAT.ZET"));
    // Multisets, so the order the writers got doesn't matter, but a name written twice or lost
    // fails the round.
    ASSERT_EQ(std::multiset<std::string>(names.begin(), names.end()), (std::multiset<std::string>{"a", "b"}))
        << "round " << round;
  }
}

TEST_F(ArchiveFaults, ASaveInZetstatAndAnImportOnAnArchiveNotThereYetBothKeepTheirRecords) {
  // The script types the values 7 and 8 and saves them under the name "z".
  const std::string keys = kNewSamples + TypeValues({"7", "8"}) + "Enter Enter " + kSave + Named("z") + "F3";
  for (int round = 0; round < Rounds(6); ++round) {
    const std::string data = "XDG_DATA_HOME=$PWD/data" + std::to_string(round) + " ";
    // 30 seconds rather than 10: this race starts a whole zetstat run.
    const LimitedRun run = runLimited(data + Zetstat(keys, "z") + " & " + data + Tool("import a a.csv >/dev/null & wait"),
                                      {30.0});
    ASSERT_FALSE(run.hung);
    const auto names = Names(ReadBytes("data" + std::to_string(round) + "/zetstat/DATISTAT.ZET"));
    ASSERT_EQ(std::multiset<std::string>(names.begin(), names.end()), (std::multiset<std::string>{"a", "z"}))
        << "round " << round << "\n" << ReadText("trace-z");
  }
}

std::vector<Bytes> FiveRecords() {
  std::vector<Bytes> five;
  for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('N', "r" + std::to_string(i), {std::to_string(i)}));
  return five;
}

TEST_F(ArchiveFaults, AReplaceRacingAnImportOfTheSameNameNeverLeavesTwoRecordsOfIt) {
  // With five records, zetstat's list is full, so the save must replace one; "3 Enter" picks
  // record 3. At the same time the tool replaces record 1 under the same name.
  const std::string keys = kNewSamples + TypeValues({"7", "8"}) + "Enter Enter " + kSave + Named("nuovo") +
                           "3 Enter F3";
  for (int round = 0; round < Rounds(6); ++round) {
    // The archive is rewritten each round, so every race starts from the same five records.
    WriteBytes("DATISTAT.ZET", Records(FiveRecords()));
    const LimitedRun run = runLimited(Zetstat(keys, "n") + " & " +
                                          Tool("import nuovo a.csv --replace 1 >/dev/null 2>&1 & wait"),
                                      {30.0});
    ASSERT_FALSE(run.hung);
    const auto names = Names(ReadBytes("DATISTAT.ZET"));
    // Neither writer appends: both replace, so the count stays 5 whichever wins.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "nuovo"), 1) << "round " << round;
  }
}

// The refusal itself, without a race: a record of the name beyond the five
// zetstat lists is only found by the check just before the write.
TEST_F(ArchiveFaults, AReplaceUnderANameTakenMeanwhileIsRefusedWithTheDataKept) {
  // The sixth record "nuovo" lies beyond the five zetstat lists, so the first save under that name
  // reaches the write before being refused with ZETI006. After Esc, the same values are saved as
  // "altro" over record 3.
  std::vector<Bytes> six = FiveRecords();
  six.push_back(SampleRecord('N', "nuovo", {"9"}));
  WriteBytes("DATISTAT.ZET", Records(six));
  const std::string keys = kNewSamples + TypeValues({"7", "8"}) + "Enter Enter " + kSave + Named("nuovo") +
                           "3 Enter Esc " + kSave + Named("altro") + "3 Enter F3";
  const LimitedRun run = runLimited(Zetstat(keys, "t"), {30.0});
  ASSERT_EQ(run.code, 0);
  const std::string trace = ReadText("trace-t");
  const size_t refused = trace.find(testing::CatalogueText("ZETI006"));
  EXPECT_NE(refused, std::string::npos) << trace;
  // The typed sample is still there: saved under another name afterwards.
  six[2] = SampleRecord('N', "altro", {"7", "8"});
  EXPECT_EQ(ReadBytes("DATISTAT.ZET"), Records(six));
}

TEST_F(ArchiveFaults, CheckReportsTwoRecordsOfOneName) {
  WriteBytes("DATISTAT.ZET", Records({SampleRecord('N', "a", {"1"}), SampleRecord('N', "b", {"1"}),
                                      SampleRecord('N', "a", {"2"})}));
  const LimitedRun run = runLimited(Tool("check >out"), {5.0});
  // Record 3 repeats record 1's name "a", which check reports as damage.
  EXPECT_EQ(run.code, archive_tool::kExitDamaged);
  EXPECT_NE(ReadText("out").find("record 3: the name \"a\" is record 1's too"), std::string::npos) << ReadText("out");
}

// --- writes cut short ---------------------------------------------------------------

TEST_F(ArchiveFaults, AWriteCutShortLeavesTheArchiveByteForByteAndNoProgramDiesOfIt) {
  const Bytes two = Records({SampleRecord('N', "r1", {"1"}), SampleRecord('N', "r2", {"2"})});
  // The size limit lets the file grow only 192 bytes past the two records, less than one whole
  // record (a record reaches byte 719), so the append is cut off partway.
  const long long limit = 2 * kArchiveRecordSize + 192;
  struct Writer {
    const char* what;
    std::string command;
    int code;
  };
  const std::vector<Writer> writers = {
      {"an import", Tool("import a a.csv --archive DATISTAT.ZET 2>err"), archive_tool::kExitFile},
      {"a save in zetstat",
       Zetstat(kNewSamples + TypeValues({"7"}) + "Enter Enter " + kSave + Named("z") + "F3", "s", false) + " 2>err",
       5},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    WriteBytes("DATISTAT.ZET", two);
    const LimitedRun run = runLimited(w.command, {30.0, 0, limit});
    // Signal 0: hitting the size limit must end in an exit code, not a kill.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.code, w.code) << ReadText("err");
    // A cut-off append must leave neither a partial record nor any other change behind.
    EXPECT_EQ(ReadBytes("DATISTAT.ZET"), two);
  }
}

// --- what stands where a file should be -------------------------------------------

enum class Thing { Fifo, Folder, Zero, Null, Full };

// Each Thing gives a path that exists but is not a regular file: a FIFO or a folder in the scratch
// folder, or one of three devices.
fs::path Place(const platform::ScratchFolder& scratch, Thing thing) {
  switch (thing) {
    case Thing::Fifo: return scratch.fifo("fifo");
    case Thing::Folder: fs::create_directory(scratch / "folder"); return scratch / "folder";
    case Thing::Zero: return "/dev/zero";
    case Thing::Null: return "/dev/null";
    case Thing::Full: return "/dev/full";
  }
  // Reached only by a value outside the five enumerators.
  return {};
}

TEST_F(ArchiveFaults, TheToolRefusesAnArchiveOrCsvThatIsNoRegularFileAtOnce) {
  for (Thing thing : {Thing::Fifo, Thing::Folder, Thing::Zero, Thing::Null, Thing::Full}) {
    platform::ScratchFolder scratch;
    const std::string path = Place(scratch, thing).string();
    // The same path is tried as the archive of every command and, in the last one, as the CSV to
    // import.
    for (const std::string& command : {"list --archive " + path, "check --archive " + path,
                                       "export a --archive " + path, "import a a.csv --archive " + path,
                                       "import a " + path + " --archive DATISTAT.ZET"}) {
      SCOPED_TRACE(command);
      // One second is enough only if the tool refuses before reading. Opening a FIFO for reading
      // waits for a writer, and /dev/zero never ends.
      const LimitedRun run = runLimited(Tool(command) + " >out 2>err", {1.0, kMemory});
      EXPECT_FALSE(run.hung);
      EXPECT_EQ(run.code, archive_tool::kExitFile);
      EXPECT_EQ(ReadText("err"), "zetstat-archive: " + path + ": not a regular file\n");
      EXPECT_EQ(ReadText("out"), "");
    }
  }
  // The last command names DATISTAT.ZET as its archive, but refusing the CSV must not create it.
  EXPECT_FALSE(fs::exists("DATISTAT.ZET"));
}

TEST_F(ArchiveFaults, ACsvOfManyMegabytesIsRefusedWithALine) {
  // 2 << 20 = 2097152 digits in one line, twice the 1048576-byte limit the message names.
  std::ofstream("big.csv") << "value\n" << std::string(2 << 20, '1') << "\n";
  const LimitedRun run = runLimited(Tool("import a big.csv --archive DATISTAT.ZET 2>err"), {5.0, kMemory});
  EXPECT_EQ(run.code, archive_tool::kExitFile);
  EXPECT_EQ(ReadText("err"), "zetstat-archive: big.csv: larger than 1048576 bytes\n");
}

TEST_F(ArchiveFaults, ALargeArchiveIsReadRecordByRecord) {
  if (platform::sanitizedBuild()) GTEST_SKIP() << "no memory limit beside AddressSanitizer";
  // A sparse archive of 200 MB: read whole it would not fit under the limit.
  {
    std::ofstream big("DATISTAT.ZET", std::ios::binary);
    // Seeking far past the end and writing one byte makes a sparse file of that size without
    // writing its bytes.
    big.seekp(200ll * kArchiveRecordSize * 1456 - 1);
    big.put('\0');
  }
  // 128 MiB of memory, under the archive's size, so the list passes only when records are read one
  // at a time.
  const LimitedRun run = runLimited(Tool("list --archive DATISTAT.ZET >/dev/null"), {60.0, 128ll << 20});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, 0);
}

// Whole runs of zetstat get a few seconds: a hang is for ever, and a start
// under the sanitizers on a busy machine may take more than one.
TEST_F(ArchiveFaults, ZetstatAnswersWhenItsArchiveIsAFifo) {
  ::mkfifo("DATISTAT.ZET", 0666);
  // An empty list in the load dialogue exits with code 3, the code for a key script used up there.
  const LimitedRun load = runLimited(Zetstat(testing::kLoad, "l"), {5.0});
  EXPECT_FALSE(load.hung);
  EXPECT_EQ(load.code, 3) << "the key script used up in the load dialogue's empty list";
  const LimitedRun save =
      runLimited(Zetstat(kNewSamples + TypeValues({"7"}) + "Enter Enter " + kSave + Named("z") + "F3", "f"), {5.0});
  EXPECT_FALSE(save.hung);
  EXPECT_EQ(save.code, 5);
  EXPECT_NE(ReadText("trace-f").find("091"), std::string::npos);
  // Zetstat must not have replaced the FIFO with a regular file.
  EXPECT_TRUE(fs::is_fifo("DATISTAT.ZET"));
}

TEST_F(ArchiveFaults, ZetstatAnswersWhenAResourceFileIsAFifo) {
  for (const char* name : {"STRINGHE.ZET", "MESSAGIN.ZET", "MESSAGER.ZET", "COMANDI.ZET", "PROFILO.ZET", "AIUTO.ZET"}) {
    SCOPED_TRACE(name);
    // Each resource file is kept in memory and written back after its turn, so the next name
    // starts from the delivered files.
    const Bytes kept = ReadBytes(name);
    fs::remove(name);
    ::mkfifo(name, 0666);
    const LimitedRun run = runLimited(Zetstat("F1 Esc F3", "r"), {5.0});
    EXPECT_FALSE(run.hung);
    // Code 0 or 5: the run must answer either way, with no hang.
    EXPECT_TRUE(run.code == 0 || run.code == 5) << run.code;
    fs::remove(name);
    WriteBytes(name, kept);
  }
}

// --- outputs ---------------------------------------------------------------------------

TEST_F(ArchiveFaults, AnOutputThatCannotBeWrittenIsAFailure) {
  WriteBytes("DATISTAT.ZET", Records({SampleRecord('N', "a", {"1"})}));
  for (const char* command : {"list", "check", "export a"}) {
    // /dev/full fails every write, so the failure shows only when output is written or flushed.
    const LimitedRun run = runLimited(Tool(command) + " >/dev/full 2>err", {5.0});
    EXPECT_EQ(run.code, archive_tool::kExitFile) << command;
    EXPECT_EQ(ReadText("err"), "zetstat-archive: standard output cannot be written\n");
  }
  // export -o onto a full disk (a limit below the CSV's length, above the
  // error line's): the previous file stays whole.
  WriteBytes("DATISTAT.ZET", Records({SampleRecord('N', "a", std::vector<std::string>(100, "123456"))}));
  std::ofstream("old.csv") << "value\n5\n";
  const LimitedRun run = runLimited(Tool("export a -o old.csv 2>err"), {5.0, 0, 200});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.code, archive_tool::kExitFile);
  // The earlier content of old.csv must still be there after the cut-off write.
  EXPECT_EQ(ReadText("old.csv"), "value\n5\n");
  EXPECT_EQ(ReadText("err").rfind("zetstat-archive: old.csv: cannot be written: ", 0), 0u) << ReadText("err");
}

// --- which archive ---------------------------------------------------------------------

TEST_F(ArchiveFaults, BothProgramsTakeWhatStandsAtTheCurrentFoldersArchive) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    std::error_code ec;
    fs::remove_all("DATISTAT.ZET", ec);
    // The three things: a symlink to a path that doesn't exist, a folder, and a FIFO.
    if (kind == 0) fs::create_symlink("nowhere/DATISTAT.ZET", "DATISTAT.ZET");
    if (kind == 1) fs::create_directory("DATISTAT.ZET");
    if (kind == 2) ::mkfifo("DATISTAT.ZET", 0666);
    // The default is the current folder's path even when what stands there is unusable.
    EXPECT_EQ(archive_tool::DefaultArchive(), fs::current_path() / "DATISTAT.ZET");
    const LimitedRun tool = runLimited("XDG_DATA_HOME=$PWD/data " + Tool("import a a.csv 2>err"), {1.0});
    EXPECT_EQ(tool.code, archive_tool::kExitFile);
    EXPECT_NE(ReadText("err").find((fs::current_path() / "DATISTAT.ZET").string()), std::string::npos);
    const LimitedRun zetstat = runLimited(
        "XDG_DATA_HOME=$PWD/data " + Zetstat(kNewSamples + TypeValues({"7"}) + "Enter Enter " + kSave +
                                             Named("z") + "F3", "w"),
        {5.0});
    EXPECT_EQ(zetstat.code, 5);
    // Neither program falls back to the data folder, so "data" is never made.
    EXPECT_FALSE(fs::exists("data"));
  }
}

TEST_F(ArchiveFaults, ADataFolderVariableAtAFileIsNamedInOneLine) {
  std::ofstream("afile") << "x";
  const std::string keys = kNewSamples + TypeValues({"7"}) + "Enter Enter " + kSave + Named("z") + "F3";
  struct Case {
    std::string environment, variable;
  };
  for (const Case& c : {Case{"XDG_DATA_HOME=$PWD/afile", "XDG_DATA_HOME="},
                        Case{"XDG_DATA_HOME= HOME=$PWD/afile", "HOME="}}) {
    SCOPED_TRACE(c.variable);
    const LimitedRun z = runLimited(c.environment + " " + Zetstat(keys, "v") + " 2>err", {5.0});
    EXPECT_EQ(z.code, 5);
    const std::string line = ReadText("err");
    // The line starts with the program's name and then the variable's name.
    EXPECT_EQ(line.rfind("zetstat: " + c.variable, 0), 0u) << line;
    EXPECT_NE(line.find("is not a folder"), std::string::npos) << line;
    const LimitedRun t = runLimited(c.environment + " " + Tool("import a a.csv 2>err"), {5.0});
    EXPECT_EQ(t.code, archive_tool::kExitFile);
    EXPECT_EQ(ReadText("err").rfind("zetstat-archive: " + c.variable, 0), 0u) << ReadText("err");
  }
}

}  // namespace
}  // namespace zetstat
