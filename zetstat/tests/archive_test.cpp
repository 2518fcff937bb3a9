// The archive file: the 720-byte record, listing, loading into the slots,
// writing exactly one record, names, and files that are short, foreign or
// fail to be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "data_support.h"
#include "zetstat/data/archive.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::Bytes;
using testing::DistributionRecord;
using testing::ReadBytes;
using testing::RecordOf;
using testing::Records;
using testing::SampleRecord;
using testing::WriteBytes;

// Each test runs with a fresh TestFolder and a cleared data set, so slots and listed names from an
// earlier test cannot leak in.
class Archive : public ::testing::Test {
 protected:
  // ClearDataSet also resets the listed archive names to the empty-slot text, which several tests
  // below compare against.
  void SetUp() override { ClearDataSet(); }
  // Removing the fault hook here covers tests that fail before they remove it themselves, so an
  // injected failure never reaches the next test.
  void TearDown() override { SetDosFaultHook(nullptr); }
  // Reads the whole archive back for byte-for-byte comparisons with the records the test expects.
  Bytes File() const { return ReadBytes(kArchiveName); }
  testing::TestFolder folder;
};

// The kind byte and the data set's kind: N, A and D both ways; no kind is a
// blank, and any other byte is no kind.
TEST(KindByte, ConvertsTheDataSetsKindsBothWays) {
  // Each pair is checked in both directions: KindByte of the kind and KindOfByte of the byte.
  const struct {
    DataKind kind;
    char byte;
  } pairs[] = {{DataKind::Numeric, 'N'}, {DataKind::Alphanumeric, 'A'}, {DataKind::Distribution, 'D'},
               {DataKind::None, ' '}};
  for (const auto& p : pairs) {
    EXPECT_EQ(KindByte(p.kind), p.byte);
    EXPECT_EQ(KindOfByte(p.byte), p.kind) << p.byte;
  }
  // KindOfByte is case sensitive: lower-case 'n', 'a' and 'd' give no kind. So do 'V' (the replace
  // mode letter of WriteRecord), NUL and 0xFF.
  for (char other : {'n', 'a', 'd', 'V', '\0', '\xFF'}) EXPECT_EQ(KindOfByte(other), DataKind::None) << int(other);
}

// Layout: byte 0 is the kind, byte 1 the name length, bytes 2..16 the name padded with blanks to
// 15. Then come 100 slots of 7 bytes each, a length byte followed by six text bytes padded with
// blanks.
TEST_F(Archive, ASampleRecordHasItsLayout) {
  Bytes r = SampleRecord('A', "prova", {"12.5", "abcdef"});
  ASSERT_EQ(r.size(), 720u);
  EXPECT_EQ(r[0], 'A');
  EXPECT_EQ(r[1], 5);
  EXPECT_EQ(std::string(r.begin() + 2, r.begin() + 17), "prova          ");
  EXPECT_EQ(r[17], 4);
  EXPECT_EQ(std::string(r.begin() + 18, r.begin() + 24), "12.5  ");
  EXPECT_EQ(r[24], 6);
  EXPECT_EQ(std::string(r.begin() + 25, r.begin() + 31), "abcdef");
  for (int s = 3; s <= 100; ++s) {  // every following slot is the empty-slot text
    // Slot s starts at 17 + 7 * (s - 1): slot 3 at 31, slot 100 at 710, so the slots end at byte
    // 716.
    ASSERT_EQ(r[size_t(17 + 7 * (s - 1))], 1) << s;
    ASSERT_EQ(r[size_t(18 + 7 * (s - 1))], 0xFF) << s;
  }
  // After the last slot come a line feed and then a carriage return, in that order. Byte 719 is
  // left for the class kind.
  EXPECT_EQ(r[717], 0x0A);
  EXPECT_EQ(r[718], 0x0D);
}

// In a distribution each class takes two slots, its label and then its frequency, so two classes
// fill slots 1 to 4.
TEST_F(Archive, ADistributionRecordMarksItsClassKindInTheLastByte) {
  Data.currentKind = DataKind::Distribution;
  Data.classCount = 2;
  Data.classLabel[1] = "10";
  Data.classFreq[1] = "3";
  Data.classLabel[2] = "20";
  Data.classFreq[2] = "4";
  Data.classAlpha = false;
  ArchiveRecord record;
  // BuildArchiveRecord takes everything but the name from the global data set; EncodeArchiveRecord
  // then lays it out as the 720 bytes.
  BuildArchiveRecord("d", record);
  uint8_t bytes[kArchiveRecordSize];
  EncodeArchiveRecord(record, bytes);
  EXPECT_EQ(bytes[0], 'D');
  EXPECT_EQ(bytes[719], 'N');
  // Label 1, frequency 1, label 2, frequency 2, each with its length byte and padded to six bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes) + 17, 7 * 4),
            std::string("\x02" "10    \x01" "3     \x02" "20    \x01" "4     ", 28));
  // Slot 5 begins at 17 + 7 * 4 = 45 and holds the empty-slot text.
  EXPECT_EQ(bytes[17 + 7 * 4], 1);
  EXPECT_EQ(bytes[18 + 7 * 4], 0xFF);
  // Only classAlpha changes, so the change of byte 719 from 'N' to 'A' comes from it alone.
  Data.classAlpha = true;
  BuildArchiveRecord("d", record);
  EncodeArchiveRecord(record, bytes);
  EXPECT_EQ(bytes[719], 'A');
}

TEST_F(Archive, LengthsBeyondTheirFieldsAreCut) {
  Bytes r = SampleRecord('N', "x", {"1"});
  r[1] = 200;  // a name of 15 bytes with a length of 200
  // Slot 1's length byte says 255 although the slot holds six text bytes.
  r[17] = 255;
  ArchiveRecord record;
  DecodeArchiveRecord(r.data(), record);
  // The name length of 200 is cut to the 15 bytes of the name field.
  EXPECT_EQ(record.name.size(), 15u);
  // The slot is cut to its six bytes, padding blanks included.
  EXPECT_EQ(record.slots[1].str(), "1     ");
  // The overlong length does not make slot 1 count as more than one value.
  EXPECT_EQ(LeadingValues(record), 1);
}

TEST_F(Archive, TheEmptySlotTextIsOneCharacterOfCode255) {
  EXPECT_EQ(SlotEmpty.size(), 1u);
  EXPECT_EQ(uint8_t(SlotEmpty[0]), 255);
  // Called again to check ClearDataSet on its own, apart from the fixture's SetUp.
  ClearDataSet();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(archiveNames[i], SlotEmpty);
}

// Only five names are listed even when the file holds more records. A true result means the
// archive is full, and that is not an error status.
TEST_F(Archive, ListingStopsAtFiveRecordsAndReportsTheArchiveFull) {
  std::vector<Bytes> six;
  // Six numeric records named n1 to n6.
  for (int i = 1; i <= 6; ++i) six.push_back(SampleRecord('N', "n" + std::to_string(i), {"1"}));
  WriteBytes(kArchiveName, Records(six));
  EXPECT_TRUE(ListArchive()) << "the archive is full";
  EXPECT_EQ(StatusCode, kStatusOk);
  EXPECT_EQ(ListedNames(), 5);
  EXPECT_EQ(archiveNames[5], "n5");
  // The sixth record is in the file, but its name slot stays empty.
  EXPECT_EQ(archiveNames[6], SlotEmpty);
  // Listing again over a shorter file must clear names 3 to 5 left by the first listing.
  WriteBytes(kArchiveName, Records({six[0], six[1]}));
  EXPECT_FALSE(ListArchive());
  EXPECT_EQ(StatusCode, kStatusOk);
  EXPECT_EQ(ListedNames(), 2);
  EXPECT_EQ(archiveNames[3], SlotEmpty) << "an earlier, longer list is forgotten";
}

// A missing file sets kStatusFileMissing for listing and for loading alike, and lists no name.
TEST_F(Archive, AMissingArchiveListsNothing) {
  ListArchive();
  EXPECT_EQ(StatusCode, kStatusFileMissing);
  EXPECT_EQ(ListedNames(), 0);
  FindAndLoadRecord("x");
  EXPECT_EQ(StatusCode, kStatusFileMissing);
}

// The sample currently chosen, and the value counts of slots 1 and 2 expected after loading a
// three-value record.
struct SlotCase {
  const char* currentSample;
  int16_t count1, count2;
};
// Gives each parameter a readable name in test output.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << "current sample " << c.currentSample; }

class LoadIntoSlot : public Archive, public ::testing::WithParamInterface<SlotCase> {};

// The record's values go only to the slot of the current sample. With sample "0" no slot takes
// them, yet the record is still found and its kind is still set.
TEST_P(LoadIntoSlot, FillsOnlyTheSlotOfTheCurrentSample) {
  WriteBytes(kArchiveName, Records({SampleRecord('N', "a", {"9"}), SampleRecord('A', "b", {"p", "q", "r"})}));
  Data.currentSample = GetParam().currentSample;
  EXPECT_TRUE(FindAndLoadRecord("b")) << "found, also when no slot takes its values";
  EXPECT_EQ(StatusCode, kStatusOk);
  EXPECT_EQ(Data.currentKind, DataKind::Alphanumeric);
  EXPECT_EQ(Data.count1, GetParam().count1);
  EXPECT_EQ(Data.count2, GetParam().count2);
  // With count1 zero this picks alpha2; in the "0" case both counts are zero, and the check below
  // is skipped.
  const Text<6>* values = GetParam().count1 ? Data.alpha1 : Data.alpha2;
  if (GetParam().count1 + GetParam().count2 > 0) {
    EXPECT_EQ(values[1], "p");
    EXPECT_EQ(values[3], "r");
    // Slot 4 of the record holds the empty-slot text, but in the data set it becomes six blanks.
    EXPECT_EQ(values[4], "      ");
  }
}

INSTANTIATE_TEST_SUITE_P(, LoadIntoSlot,
                         ::testing::Values(SlotCase{"1", 3, 0}, SlotCase{"2", 0, 3}, SlotCase{"0", 0, 0}));

// Loading a distribution fills the class labels and frequencies and sets classCount.
TEST_F(Archive, ADistributionLoadsItsPairsAndItsClassKind) {
  WriteBytes(kArchiveName, DistributionRecord("d", {"1", "2", "3"}, {"4", "5", "6"}, 'N'));
  // Set to the opposite of the record's 'N', so the false read below can only come from the file.
  Data.classAlpha = true;
  FindAndLoadRecord("d");
  EXPECT_EQ(Data.currentKind, DataKind::Distribution);
  EXPECT_EQ(Data.classCount, 3);
  EXPECT_EQ(Data.classLabel[3], "3");
  EXPECT_EQ(Data.classFreq[3], "6");
  EXPECT_FALSE(Data.classAlpha);
}

// Names differ only by case: "alfa" matches the second record alone.
TEST_F(Archive, NamesAreComparedWithTheirCase) {
  WriteBytes(kArchiveName, Records({SampleRecord('N', "Alfa", {"1"}), SampleRecord('N', "alfa", {"2"})}));
  Data.currentSample = "1";
  FindAndLoadRecord("alfa");
  // Value "2" comes from the second record, not the first.
  EXPECT_EQ(Data.numeric1[1], "2");
  NameCheck check = CheckNameInArchive("alfa");
  // The index is zero-based: the second record has index 1.
  EXPECT_EQ(check.result, NameCheck::kFound);
  EXPECT_EQ(check.index, 1);
  check = CheckNameInArchive("ALFA");
  // A name that matches only without case is free, and the index is -1.
  EXPECT_EQ(check.result, NameCheck::kFree);
  EXPECT_EQ(StatusCode, kStatusOk);
  EXPECT_EQ(check.index, -1);
  // Not finding a name returns false but leaves the status at kStatusOk.
  EXPECT_FALSE(FindAndLoadRecord("ALFA")) << "no record has this name";
  EXPECT_EQ(StatusCode, kStatusOk);
}

// With five records an existing name is still found (n5 at index 4), while a new name gets kFull.
TEST_F(Archive, AFullArchiveWithTheNameFindsTheName) {
  std::vector<Bytes> five;
  for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('N', "n" + std::to_string(i), {"1"}));
  WriteBytes(kArchiveName, Records(five));
  NameCheck check = CheckNameInArchive("n5");
  EXPECT_EQ(check.result, NameCheck::kFound);
  EXPECT_EQ(check.index, 4);
  check = CheckNameInArchive("n6");
  EXPECT_EQ(check.result, NameCheck::kFull);
  EXPECT_EQ(check.index, -1);
}

// The current data set: sample 2, numeric, three values.
void SampleTwo() {
  // Numeric sample 2 with three values typed as text. The write tests expect the record
  // SampleRecord('N', name, {"1", "-2.5", "3e2"}) from it.
  Data.currentKind = DataKind::Numeric;
  Data.currentSample = "2";
  Data.kind2 = DataKind::Numeric;
  Data.count2 = 3;
  Data.numeric2[1] = "1";
  Data.numeric2[2] = "-2.5";
  Data.numeric2[3] = "3e2";
}

// Mode 'N' appends: the file grows by exactly 720 bytes, and every earlier byte stays as it was.
TEST_F(Archive, AppendingWritesOneRecordAndChangesNoOtherByte) {
  Bytes before = Records({SampleRecord('A', "a", {"x"}), DistributionRecord("b", {"1"}, {"2"}, 'N')});
  WriteBytes(kArchiveName, before);
  SampleTwo();
  WriteRecord("nuovo", 'N', 0);
  EXPECT_EQ(StatusCode, kStatusOk);
  Bytes after = File();
  ASSERT_EQ(after.size(), before.size() + 720);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  // The new record is the third one, index 2 from zero.
  EXPECT_EQ(RecordOf(after, 2), SampleRecord('N', "nuovo", {"1", "-2.5", "3e2"}));
  // Nothing had been listed before the write, and the write does not fill the list either.
  EXPECT_EQ(archiveNames[1], SlotEmpty);
}

// Mode 'V' with position 3 overwrites the zero-based record 3 (n4), and only it.
TEST_F(Archive, ReplacingWritesOverTheChosenRecordOnly) {
  std::vector<Bytes> five;
  for (int i = 1; i <= 5; ++i) five.push_back(SampleRecord('N', "n" + std::to_string(i), {std::to_string(i)}));
  WriteBytes(kArchiveName, Records(five));
  SampleTwo();
  WriteRecord("nuovo", 'V', 3);
  EXPECT_EQ(StatusCode, kStatusOk);
  five[3] = SampleRecord('N', "nuovo", {"1", "-2.5", "3e2"});
  EXPECT_EQ(File(), Records(five));
}

// Just before the write, under the lock, the name is looked for again over
// the whole file: another program may have saved it since it was typed.
TEST_F(Archive, AWriteUnderANameAnotherRecordHasNowIsRefusedWithNothingWritten) {
  const struct {
    const char* what;
    char mode;
    int position;
    bool written;
  } cases[] = {{"an append", 'N', 0, false},
               {"a replace of another record", 'V', 0, false},
               {"a replace of the record of that name itself", 'V', 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Bytes> six;
    for (int i = 1; i <= 5; ++i) six.push_back(SampleRecord('N', "n" + std::to_string(i), {std::to_string(i)}));
    six.push_back(SampleRecord('N', "nuovo", {"9"}));  // beyond the five the dialogue lists
    WriteBytes(kArchiveName, Records(six));
    SampleTwo();
    // The return value tells whether a record was written.
    EXPECT_EQ(WriteRecord("nuovo", c.mode, c.position), c.written);
    // A refusal is not an error: the status stays kStatusOk in every case.
    EXPECT_EQ(StatusCode, kStatusOk);
    // Only the written case changes the expected file, at the record it replaced.
    if (c.written) six[size_t(c.position)] = SampleRecord('N', "nuovo", {"1", "-2.5", "3e2"});
    EXPECT_EQ(File(), Records(six));
  }
}

// The file holds one whole record followed by 300 stray bytes, less than one record.
TEST_F(Archive, AppendingAfterALastRecordCutShortReplacesTheFragment) {
  Bytes whole = SampleRecord('N', "a", {"1"});
  Bytes file = whole;
  file.insert(file.end(), 300, 'z');
  WriteBytes(kArchiveName, file);
  ListArchive();
  // Listing counts only whole 720-byte records.
  EXPECT_EQ(ListedNames(), 1) << "a partial record is not read";
  SampleTwo();
  WriteRecord("b", 'N', 0);
  // The append goes to the end of the last whole record: it covers the 300-byte fragment, and the
  // file ends up exactly two records long.
  EXPECT_EQ(File(), Records({whole, SampleRecord('N', "b", {"1", "-2.5", "3e2"})}));
}

// With no archive, the first append creates the file holding just the one record.
TEST_F(Archive, AMissingArchiveIsCreatedByTheFirstSave) {
  SampleTwo();
  WriteRecord("b", 'N', 0);
  EXPECT_EQ(StatusCode, kStatusOk);
  EXPECT_EQ(File(), SampleRecord('N', "b", {"1", "-2.5", "3e2"}));
}

// Only the create step of the archive fails, and the report matches that of a missing file,
// 090/INE.
TEST_F(Archive, AMissingArchiveThatCannotBeMadeIsReportedAndStaysMissing) {
  SetDosFaultHook([](std::string_view name, DosOperation op) {
    return name == kArchiveName && op == DosOperation::Create ? kIoAccessDenied : kIoOk;
  });
  SampleTwo();
  WriteRecord("b", 'N', 0);
  // Removed before the checks, so the reads that follow go through without injected failures.
  SetDosFaultHook(nullptr);
  EXPECT_EQ(StatusCode, kStatusFileMissing);
  EXPECT_EQ(ErrorReport.code, "090");
  EXPECT_EQ(ErrorReport.errorClass, "INE");
  // A failed create must leave no file behind.
  EXPECT_FALSE(std::filesystem::exists(kArchiveName));
}

// The step made to fail, the I/O result injected for it, and the status, code and class the report
// must show.
struct WriteFailure {
  DosOperation operation;
  int ioResult;
  int16_t status;
  const char* code;
  const char* errorClass;
};
void PrintTo(const WriteFailure& c, std::ostream* os) {
  *os << testing::OperationName(c.operation) << " fails with " << c.ioResult << ": " << c.code << ' ' << c.errorClass;
}

class FailingWrite : public Archive, public ::testing::WithParamInterface<WriteFailure> {};

// Every failure names the component ZETSSSCR and the file DATISTAT.ZET, and its message is the
// text of the status's return code.
TEST_P(FailingWrite, IsReportedForTheErrorScreen) {
  Bytes before = SampleRecord('N', "a", {"1"});
  WriteBytes(kArchiveName, before);
  const WriteFailure p = GetParam();
  SetDosFaultHook([p](std::string_view name, DosOperation op) {
    return name == kArchiveName && op == p.operation ? p.ioResult : kIoOk;
  });
  SampleTwo();
  WriteRecord("b", 'N', 0);
  EXPECT_EQ(StatusCode, p.status);
  EXPECT_EQ(ErrorReport.component, "ZETSSSCR");
  EXPECT_EQ(ErrorReport.code, p.code);
  EXPECT_EQ(ErrorReport.errorClass, p.errorClass);
  EXPECT_EQ(ErrorReport.file, "DATISTAT.ZET");
  EXPECT_EQ(ErrorReport.message, ReturnCodeText(p.status));
  // File contents are checked only for failures of the open and the write; a seek or close failure
  // may already have changed the file.
  if (p.operation == DosOperation::Open || p.operation == DosOperation::Write) {
    EXPECT_EQ(File(), before) << "nothing written";
  }
}

// A failed open gives 090/INE when the file is not found and 091/AFI otherwise. A failed write or
// seek gives 092/SCD, a failed close 094/SCD.
INSTANTIATE_TEST_SUITE_P(
    , FailingWrite,
    ::testing::Values(WriteFailure{DosOperation::Open, kIoFileNotFound, kStatusFileMissing, "090", "INE"},
                      WriteFailure{DosOperation::Open, kIoFileNotOpen, kStatusNotOpen, "091", "AFI"},
                      // Any other failed open (no access, a folder in its place) is reported too.
                      WriteFailure{DosOperation::Open, kIoAccessDenied, kStatusNotOpen, "091", "AFI"},
                      WriteFailure{DosOperation::Write, kIoWriteError, kStatusArchiveWriteCheck, "092", "SCD"},
                      WriteFailure{DosOperation::Seek, kIoSeekError, kStatusArchiveWriteCheck, "092", "SCD"},
                      WriteFailure{DosOperation::Close, kIoWriteError, kStatusWriteFailure, "094", "SCD"}));

// Files that are short, damaged or not archives at all: what is listed and
// what the first listed name loads.
struct CorruptCase {
  // The name of the damaged file; it also names the test case.
  const char* what;
  // The whole content written as the archive.
  Bytes file;
  // How many names listing must find.
  int listed;
  int loads;           // loading the first listed name into slot 1: 1 it loads, 0 not, -1 either
  DataKind kind;           // the kind loaded
  int16_t count;       // values of sample 1, or classes
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.what; }

// Pairs each file from CorruptArchiveFiles with the row of expectations at the same position.
std::vector<CorruptCase> CorruptCases() {
  // What each file of CorruptArchiveFiles() lists and loads, in its order.
  struct Expected {
    int listed;
    int loads;
    DataKind kind;
    int16_t count;
  };
  // Rows must stay in the order of CorruptArchiveFiles. The 50-pair distribution is expected to
  // load only 25 classes.
  const Expected expected[] = {
      {0, 0, DataKind::None, 0},           // empty file
      {0, 0, DataKind::None, 0},           // a record cut short
      {1, 1, DataKind::Numeric, 2},        // a name longer than its field
      {1, 1, DataKind::Numeric, 2},        // a value longer than its field
      {1, 0, DataKind::None, 0},           // a kind no record has
      {1, 1, DataKind::Alphanumeric, 2},   // numeric values that are not numbers
      {1, 1, DataKind::Numeric, 100},      // no end of the values
      {1, 1, DataKind::Distribution, 25},  // a distribution of 50 pairs
      {5, -1, DataKind::None, -1},         // random bytes
  };
  const std::vector<testing::CorruptFile> files = testing::CorruptArchiveFiles();
  // A length mismatch fails the test, and the loop below stops at the shorter list so that no
  // index runs past either one.
  EXPECT_EQ(files.size(), std::size(expected));
  std::vector<CorruptCase> cases;
  for (size_t i = 0; i < files.size() && i < std::size(expected); ++i)
    cases.push_back({files[i].what, files[i].file, expected[i].listed, expected[i].loads, expected[i].kind,
                     expected[i].count});
  return cases;
}

class CorruptArchive : public Archive, public ::testing::WithParamInterface<CorruptCase> {};

// Whatever the file, listing and loading keep within the field limits, and the file is left
// unchanged.
TEST_P(CorruptArchive, NeverBreaksTheProgram) {
  const CorruptCase& c = GetParam();
  WriteBytes(kArchiveName, c.file);
  ListArchive();
  EXPECT_EQ(ListedNames(), c.listed);
  // No listed name may exceed the 15-byte name field.
  for (int i = 1; i <= c.listed; ++i) EXPECT_LE(archiveNames[i].size(), 15u);
  Data.currentSample = "1";
  // When nothing is listed, any name will do; "s" is just a name to look for.
  const bool loaded = FindAndLoadRecord(c.listed > 0 ? archiveNames[1].view() : "s");
  // Caps of 100 values and 25 classes hold even for random bytes.
  EXPECT_LE(Data.count1, 100);
  EXPECT_LE(Data.classCount, 25);
  // A loads value of -1 (random bytes) skips the exact checks and keeps only the caps and the
  // unchanged file.
  if (c.loads >= 0) {
    EXPECT_EQ(loaded, c.loads == 1);
    EXPECT_EQ(StatusCode, kStatusOk);
    EXPECT_EQ(Data.currentKind, c.kind);
    // A distribution is measured by its classes, any other kind by the values in slot 1.
    EXPECT_EQ(c.kind == DataKind::Distribution ? Data.classCount : Data.count1, c.count);
  }
  EXPECT_EQ(ReadBytes(kArchiveName), c.file) << "reading changes nothing";
}

INSTANTIATE_TEST_SUITE_P(, CorruptArchive, ::testing::ValuesIn(CorruptCases()),
                         [](const ::testing::TestParamInfo<CorruptCase>& info) {
                           // Test names may hold only letters, digits and underscores, so every
                           // other character of the description becomes '_'.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!std::isalnum(uint8_t(ch))) ch = '_';
                           return name;
                         });

// The class kind byte here is neither 'N' nor 'A'. A label that is not a number ("a") makes the
// classes alphanumeric; labels that are all numbers make them numeric.
TEST_F(Archive, AForeignClassKindByteIsDecidedFromTheClassValues) {
  WriteBytes(kArchiveName, DistributionRecord("d", {"a", "2"}, {"1", "1"}, '?'));
  FindAndLoadRecord("d");
  EXPECT_TRUE(Data.classAlpha);
  WriteBytes(kArchiveName, DistributionRecord("d", {"1", "2"}, {"1", "1"}, 0));
  FindAndLoadRecord("d");
  EXPECT_FALSE(Data.classAlpha);
}

}  // namespace
}  // namespace zetstat
