// The DOS-style file layer: the I/O results of every operation with real
// files (missing, short, a folder in the file's place, a full disk).
#include <gtest/gtest.h>

#include <filesystem>

#include "test_folder.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

using testing::ReadText;
using testing::TestFolder;
using testing::WriteBytes;

TEST(RecordFile, ReadsRecordsByNumberAndTellsTheEnd) {
  TestFolder folder;
  WriteBytes("DATA.ZET", {1, 2, 3, 4, 5, 6, 7});  // two records of 3 and a stray byte
  RecordFile f;
  ASSERT_EQ(f.Open("DATA.ZET", 3), kIoOk);
  uint8_t r[3];
  bool atEnd = true;
  // Eof reports through its argument. That argument is preset to true, so a call that left it
  // untouched would fail the check.
  EXPECT_EQ(f.Eof(atEnd), kIoOk);
  EXPECT_FALSE(atEnd);
  EXPECT_EQ(f.Seek(1), kIoOk);
  EXPECT_EQ(f.Read(r), kIoOk);
  EXPECT_EQ(r[0], 4);
  EXPECT_EQ(f.Eof(atEnd), kIoOk);
  // After record 1 only the stray byte is left, which is not a record. So Eof already reports the
  // end, and the next Read fails.
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(f.Read(r), kIoReadError) << "an incomplete record";
  EXPECT_EQ(f.Seek(9), kIoOk) << "positioning beyond the end is allowed";
  EXPECT_EQ(f.Read(r), kIoReadError);
  EXPECT_EQ(f.Seek(-1), kIoSeekError);
  EXPECT_EQ(f.Read(r), kIoReadError);
  long size = 0;
  EXPECT_EQ(f.FileSize(size), kIoOk);
  // FileSize counts whole records: 7 bytes at 3 bytes per record give 2.
  EXPECT_EQ(size, 2);
  EXPECT_EQ(f.Close(), kIoOk);
}

// Once Open has failed, every later operation, Close included, reports the file as not open rather
// than repeating the open error.
TEST(RecordFile, AMissingFileIsNotFoundAndEveryLaterStepIsNotOpen) {
  TestFolder folder;
  RecordFile f;
  uint8_t r[4];
  bool atEnd = false;
  EXPECT_EQ(f.Open("NONE.ZET", 4), kIoFileNotFound);
  EXPECT_EQ(f.Seek(0), kIoFileNotOpen);
  EXPECT_EQ(f.Read(r), kIoFileNotOpen);
  EXPECT_EQ(f.Write(r), kIoFileNotOpen);
  EXPECT_EQ(f.Eof(atEnd), kIoFileNotOpen);
  EXPECT_EQ(f.Close(), kIoFileNotOpen);
}

TEST(RecordFile, AFolderInTheFilesPlaceIsRefused) {
  TestFolder folder;
  std::filesystem::create_directory("DATA.ZET");
  RecordFile f;
  EXPECT_EQ(f.Open("DATA.ZET", 4), kIoAccessDenied);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Close(), kIoFileNotOpen);
}

TEST(RecordFile, NamesAreFoundWithoutRegardToCase) {
  TestFolder folder;
  WriteBytes("stringhe.zet", {9, 9});
  RecordFile f;
  EXPECT_EQ(f.Open("STRINGHE.ZET", 2), kIoOk);
  // A name with no match in any case comes back unchanged.
  EXPECT_EQ(ResolveDosName("STRINGHE.ZET"), "stringhe.zet");
  EXPECT_EQ(ResolveDosName("OTHER.ZET"), "OTHER.ZET");
}

TEST(RecordFile, WritesInPlaceAndAppendsWhenOpenForWriting) {
  TestFolder folder;
  WriteBytes("ARCH.ZET", {1, 1, 2, 2});
  RecordFile f;
  ASSERT_EQ(f.Open("ARCH.ZET", 2, DosAccess::ReadWrite), kIoOk);
  uint8_t r[2] = {7, 8};
  // Seek(1) and Write overwrite bytes 2,2 with 7,8. The second Write lands past the last record
  // and appends, giving 1,1,7,8,7,8.
  EXPECT_EQ(f.Seek(1), kIoOk);
  EXPECT_EQ(f.Write(r), kIoOk);
  EXPECT_EQ(f.Write(r), kIoOk);  // the next record: appended
  EXPECT_EQ(f.Close(), kIoOk);
  EXPECT_EQ(testing::ReadBytes("ARCH.ZET"), (std::vector<uint8_t>{1, 1, 7, 8, 7, 8}));
  RecordFile readOnly;
  ASSERT_EQ(readOnly.Open("ARCH.ZET", 2), kIoOk);
  // Without DosAccess::ReadWrite the file is opened for reading only, so a write fails instead of
  // reporting the file as not open.
  EXPECT_EQ(readOnly.Write(r), kIoWriteError) << "a file opened for reading takes no write";
}

TEST(RecordFile, OpeningNeverCreatesTheFile) {
  TestFolder folder;
  RecordFile f;
  // Even when opened for writing, a missing file is reported as not found and is not created.
  EXPECT_EQ(f.Open("DATISTAT.ZET", 720, DosAccess::ReadWrite), kIoFileNotFound);
  EXPECT_FALSE(std::filesystem::exists("DATISTAT.ZET"));
}

TEST(TextFileWriter, WritesLinesWithCrLfReplacingAnOldFile) {
  TestFolder folder;
  WriteBytes("LOG.ZET", std::vector<uint8_t>(100, 'x'));
  TextFileWriter w;
  // Create replaces the 100-byte file. Each line ends with CR LF, so an empty line adds just
  // "\r\n".
  ASSERT_EQ(w.Create("LOG.ZET"), kIoOk);
  EXPECT_EQ(w.WriteLine("one"), kIoOk);
  EXPECT_EQ(w.WriteLine(""), kIoOk);
  EXPECT_EQ(w.Close(), kIoOk);
  EXPECT_EQ(ReadText("LOG.ZET"), "one\r\n\r\n");
}

TEST(TextFileWriter, AFullDiskIsAWriteError) {
  // Writes to /dev/full fail for lack of space, so Create succeeds through the link and the first
  // line fails.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TestFolder folder;
  std::filesystem::create_symlink("/dev/full", "LOG.ZET");
  TextFileWriter w;
  ASSERT_EQ(w.Create("LOG.ZET"), kIoOk);
  EXPECT_EQ(w.WriteLine("one"), kIoWriteError);
}

TEST(TextFileWriter, AFolderInTheFilesPlaceCannotBeCreated) {
  TestFolder folder;
  std::filesystem::create_directory("LOG.ZET");
  TextFileWriter w;
  EXPECT_EQ(w.Create("LOG.ZET"), kIoAccessDenied);
  // After a refused Create the writer is not open, and a write reports exactly that.
  EXPECT_EQ(w.WriteLine("x"), kIoFileNotOpen);
}

TEST(DosFaultHook, AnswersInPlaceOfTheOperation) {
  TestFolder folder;
  WriteBytes("DATA.ZET", {1, 2});
  // The hook sees each operation with its file name. Here only Close of DATA.ZET gets a different
  // result, kIoInvalidHandle.
  SetDosFaultHook([](std::string_view name, DosOperation op) {
    return name == "DATA.ZET" && op == DosOperation::Close ? kIoInvalidHandle : kIoOk;
  });
  RecordFile f;
  EXPECT_EQ(f.Open("DATA.ZET", 2), kIoOk);
  EXPECT_EQ(f.Close(), kIoInvalidHandle);
  EXPECT_FALSE(f.IsOpen()) << "the handle is released all the same";
  // Clearing the hook with nullptr brings back the normal results.
  SetDosFaultHook(nullptr);
  EXPECT_EQ(f.Open("DATA.ZET", 2), kIoOk);
  EXPECT_EQ(f.Close(), kIoOk);
}

}  // namespace
}  // namespace zetstat
