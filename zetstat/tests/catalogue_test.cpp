// Catalogue lookups on catalogue files made for each test: record positions,
// text fields, and the error report of every failing step.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_folder.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::TestFolder;
using testing::TextRecord;
using testing::WriteBytes;

// A catalogue whose record k (from 0) holds "<letter><k + 1>", with the bytes
// the program does not read filled with text-like decoys.
void WriteCatalogue(const char* file, char letter, int records, int recordSize, int textOffset) {
  // Record k holds letter and k + 1, so "S20" is record 19 from zero.
  std::vector<uint8_t> bytes;
  for (int k = 0; k < records; ++k) {
    std::vector<uint8_t> r = TextRecord(recordSize, textOffset, letter + std::to_string(k + 1));
    // A length byte of 5 at the start of the record, so that reading the wrong offset would show.
    r[0] = 5;  // a decoy length byte at the start of the unread bytes
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  WriteBytes(file, bytes);
}

// SetUp writes 25 string records, 40 information records and 90 error records. It empties the
// error report so each test sees only its own failures.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteCatalogue(kStringFile, 'S', 25, kStringRecordSize, kStringTextOffset);
    WriteCatalogue(kInformationFile, 'I', 40, kMessageRecordSize, kMessageTextOffset);
    WriteCatalogue(kErrorFile, 'E', 90, kMessageRecordSize, kMessageTextOffset);
    ErrorReport = {};
  }
  void TearDown() override { SetDosFaultHook(nullptr); }
  // Checks status, code, class and file together; the message must read "codice di ritorno = "
  // followed by the same status.
  void ExpectReport(int16_t status, const char* code, const char* errorClass, const char* file) {
    EXPECT_EQ(StatusCode, status);
    EXPECT_EQ(ErrorReport.component.view(), "ZETCSTRI");
    EXPECT_EQ(ErrorReport.code.view(), code);
    EXPECT_EQ(ErrorReport.errorClass.view(), errorClass);
    EXPECT_EQ(ErrorReport.file.view(), file);
    EXPECT_EQ(ErrorReport.message.view(), "codice di ritorno = " + std::to_string(status));
  }
  TestFolder folder;
};

TEST_F(Catalogue, MessageNumberNIsRecordNMinusOne) {
  LookupText("ZETS020");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), "S20");  // record 19, the twentieth
  LookupText("ZETI030");
  EXPECT_EQ(CatalogMessage.view(), "I30");
  LookupText("ZETE083");
  EXPECT_EQ(CatalogMessage.view(), "E83");
  LookupText("ZETS001");
  EXPECT_EQ(CatalogString.view(), "S1");
}

TEST_F(Catalogue, AStringComesFromBytes41To75OfItsRecord) {
  // 20 records of filler, with the record under test inserted as the 20th (index 19).
  std::vector<uint8_t> bytes(20 * kStringRecordSize, 'x');
  std::vector<uint8_t> r(kStringRecordSize, '#');
  // Offset 40 holds a decoy; the length sits at offset 41 and the text at 42 to 75.
  r[40] = 3;  // the byte before the field is not the length
  r[41] = 34;
  // 34 letters cycle through the alphabet: a to z, then a to h.
  for (int i = 0; i < 34; ++i) r[size_t(42 + i)] = uint8_t('a' + i % 26);
  bytes.insert(bytes.begin() + 19 * kStringRecordSize, r.begin(), r.end());
  WriteBytes(kStringFile, bytes);
  LookupText("ZETS020");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), "abcdefghijklmnopqrstuvwxyzabcdefgh");
}

TEST_F(Catalogue, EachClassWritesOnlyItsOwnResult) {
  CatalogMessage = "kept";
  LookupText("ZETS011");
  EXPECT_EQ(CatalogString.view(), "S11");
  EXPECT_EQ(CatalogMessage.view(), "kept");
  CatalogString = "kept too";
  LookupText("ZETE020");
  EXPECT_EQ(CatalogMessage.view(), "E20");
  EXPECT_EQ(CatalogString.view(), "kept too");
}

TEST_F(Catalogue, AnEmptyTextIsAValidResult) {
  std::vector<uint8_t> bytes(kMessageRecordSize * 5, ' ');
  // Record 5 (index 4) gets length 0 and keeps blank text bytes.
  bytes[size_t(kMessageRecordSize * 4 + kMessageTextOffset)] = 0;
  WriteBytes(kInformationFile, bytes);
  CatalogMessage = "old";
  LookupText("ZETI005");
  EXPECT_EQ(StatusCode, 0);
  // The old text is replaced by the empty one, and the status is 0.
  EXPECT_TRUE(CatalogMessage.empty());
}

// Lengths of 200 and 255 are cut to the 34-byte string field and the 72-byte message field.
TEST_F(Catalogue, ALengthAboveTheFieldIsCutToTheField) {
  std::vector<uint8_t> s = TextRecord(kStringRecordSize, kStringTextOffset, std::string(34, 'z'));
  s[kStringTextOffset] = 200;
  WriteBytes(kStringFile, s);
  LookupText("ZETS001");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), std::string(34, 'z'));
  std::vector<uint8_t> m = TextRecord(kMessageRecordSize, kMessageTextOffset, std::string(72, 'q'));
  m[kMessageTextOffset] = 255;
  WriteBytes(kErrorFile, m);
  LookupText("ZETE001");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogMessage.view(), std::string(72, 'q'));
}

// Letter X picks no catalogue: status is set to 0, both texts stay, and nothing is reported.
TEST_F(Catalogue, AnUnknownClassLetterDoesNothing) {
  StatusCode = 9;
  CatalogString = "s";
  CatalogMessage = "m";
  LookupText("ZETX020");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), "s");
  EXPECT_EQ(CatalogMessage.view(), "m");
  EXPECT_TRUE(ErrorReport.component.empty());
}

TEST_F(Catalogue, AMissingCatalogueLeavesTheNotOpenReportStanding) {
  std::filesystem::remove(kInformationFile);
  LookupText("ZETI030");
  // The open records 005/INE; positioning, reading and closing the file that
  // did not open each record 006/AFI, and the last of them stands.
  ExpectReport(1, "006", "AFI", "MESSAGIN.ZET");
}

// A folder where the file should be gives the same report as a missing file.
TEST_F(Catalogue, AFolderInTheCataloguesPlaceIsNotOpen) {
  std::filesystem::remove(kErrorFile);
  std::filesystem::create_directory(kErrorFile);
  LookupText("ZETE020");
  ExpectReport(1, "006", "AFI", "MESSAGER.ZET");
}

TEST_F(Catalogue, ANumberBeyondTheLastRecordIsAReadFailure) {
  // Only 25 string records exist, so record 25 (number 026) is past the end.
  LookupText("ZETS026");  // 25 records
  ExpectReport(3, "074", "LED", "STRINGHE.ZET");
}

// A whole first record is followed by 50 stray bytes, so record 2 is incomplete.
TEST_F(Catalogue, AnIncompleteLastRecordIsAReadFailure) {
  std::vector<uint8_t> bytes = TextRecord(kStringRecordSize, kStringTextOffset, "one");
  bytes.resize(bytes.size() + 50, ' ');
  WriteBytes(kStringFile, bytes);
  LookupText("ZETS002");
  ExpectReport(3, "074", "LED", "STRINGHE.ZET");
  // The whole record before the fragment still reads.
  LookupText("ZETS001");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), "one");
}

// The failure on STRINGHE.ZET stays in the report after a later lookup succeeds.
TEST_F(Catalogue, ASuccessfulLookupLeavesTheLastReportAlone) {
  std::filesystem::remove(kStringFile);
  LookupText("ZETS020");
  ASSERT_EQ(StatusCode, 1);
  LookupText("ZETI030");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(ErrorReport.file.view(), "STRINGHE.ZET") << "nothing clears the report";
}

// Failures that real files do not produce, answered by the file layer's hook.
struct InjectedCase {
  DosOperation operation;
  int ioResult;
  int16_t status;
  const char* code;
  const char* errorClass;
};
void PrintTo(const InjectedCase& c, std::ostream* os) {
  *os << testing::OperationName(c.operation) << " fails with " << c.ioResult << ": " << c.code << ' ' << c.errorClass;
}

class CatalogueInjected : public Catalogue, public ::testing::WithParamInterface<InjectedCase> {};

// Only the string file fails, at the chosen step; the other catalogues work.
TEST_P(CatalogueInjected, RecordsTheRowOfTheIoResult) {
  const InjectedCase c = GetParam();
  SetDosFaultHook([c](std::string_view name, DosOperation op) {
    return name == kStringFile && op == c.operation ? c.ioResult : kIoOk;
  });
  LookupText("ZETS020");
  ExpectReport(c.status, c.code, c.errorClass, "STRINGHE.ZET");
}

// Invalid handle on a read or close gives 6/073/FNO, a write error 2/068/SCD, a read error
// 3/074/LED, and a file not open 1/006/AFI.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogueInjected,
    ::testing::Values(InjectedCase{DosOperation::Read, kIoInvalidHandle, 6, "073", "FNO"},
                      InjectedCase{DosOperation::Close, kIoInvalidHandle, 6, "073", "FNO"},
                      InjectedCase{DosOperation::Close, kIoWriteError, 2, "068", "SCD"},
                      InjectedCase{DosOperation::Read, kIoWriteError, 2, "068", "SCD"},
                      InjectedCase{DosOperation::Seek, kIoReadError, 3, "074", "LED"},
                      InjectedCase{DosOperation::Close, kIoFileNotOpen, 1, "006", "AFI"},
                      // an open that fails this way leaves the file shut: the later steps stand
                      InjectedCase{DosOperation::Open, kIoInvalidHandle, 1, "006", "AFI"}));

// A close result of 152 has no row: the lookup still reports 0 and returns its text.
TEST_F(Catalogue, AnUnrecordedResultChangesNothing) {
  SetDosFaultHook([](std::string_view, DosOperation op) { return op == DosOperation::Close ? 152 : kIoOk; });
  LookupText("ZETS020");
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CatalogString.view(), "S20");
}

// The read fails first (3/074), then the close (6/073); the close comes later, so its row is the
// one that stands.
TEST_F(Catalogue, ALaterFailureOverwritesAnEarlierOne) {
  SetDosFaultHook([](std::string_view, DosOperation op) {
    if (op == DosOperation::Read) return kIoReadError;
    if (op == DosOperation::Close) return kIoInvalidHandle;
    return kIoOk;
  });
  LookupText("ZETE020");
  ExpectReport(6, "073", "FNO", "MESSAGER.ZET");
}

// Field widths: component 8, code 3, class 3, file 20 and message 30 characters; longer texts are
// cut.
TEST(ErrorReportFields, EachTextIsCutToItsField) {
  SetErrorReport("ZETCSTRIXX", "0745", "LEDX", "A_VERY_LONG_FILE_NAME_INDEED.ZET",
                 "codice di ritorno = 3 and much more text besides");
  EXPECT_EQ(ErrorReport.component.view(), "ZETCSTRI");
  EXPECT_EQ(ErrorReport.code.view(), "074");
  EXPECT_EQ(ErrorReport.errorClass.view(), "LED");
  EXPECT_EQ(ErrorReport.file.view(), "A_VERY_LONG_FILE_NAM");  // 20 characters
  EXPECT_EQ(ErrorReport.message.size(), 30u);
}

}  // namespace
}  // namespace zetstat
