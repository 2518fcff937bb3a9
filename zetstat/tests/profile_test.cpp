// Loading the profile, the command texts and the help file, and the 6-byte
// real of the profile.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "test_folder.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/profile.h"

namespace zetstat {
namespace {

using testing::TestFolder;
using testing::TextRecord;
using testing::WriteBytes;

// Builds one profile record as the tests write it: two 16-bit fields low byte first, the six-byte
// real, then two more 16-bit fields, the last being the setting. That makes 14 bytes in all.
std::vector<uint8_t> ProfileRecord(int16_t a, int16_t b, const uint8_t real[6], int16_t c, int16_t setting) {
  std::vector<uint8_t> r;
  // Room for the whole record at once: g++ 12 at -O3 otherwise takes the
  // vector's growth for an overflow (-Wstringop-overflow, a false warning).
  r.reserve(kProfileRecordSize);
  for (int16_t v : {a, b}) {
    r.push_back(uint8_t(v & 0xFF));
    // Casting to uint16_t before shifting keeps a negative value's high byte, so -2 is written as
    // 0xFE then 0xFF.
    r.push_back(uint8_t((uint16_t(v) >> 8) & 0xFF));
  }
  r.insert(r.end(), real, real + 6);
  for (int16_t v : {c, setting}) {
    r.push_back(uint8_t(v & 0xFF));
    r.push_back(uint8_t((uint16_t(v) >> 8) & 0xFF));
  }
  return r;
}

void WriteCommands(int records) {
  std::vector<uint8_t> bytes;
  for (int k = 0; k < records; ++k) {
    // Each command record holds "cmd" plus its index at kCommandTextOffset, so a test can tell
    // exactly which records were read.
    std::vector<uint8_t> r = TextRecord(kCommandRecordSize, kCommandTextOffset, "cmd" + std::to_string(k));
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  WriteBytes(kCommandFile, bytes);
}

class Profile : public ::testing::Test {
 protected:
  // Writes a good profile of two records, all 58 command records and a one-line help file.
  // ErrorReport is emptied so each test sees only its own report.
  void SetUp() override {
    const uint8_t one[6] = {129, 0, 0, 0, 0, 0};  // 1.0
    std::vector<uint8_t> p = ProfileRecord(1, -2, one, 3, 0);
    std::vector<uint8_t> p2 = ProfileRecord(4, 5, one, 6, 7);
    p.insert(p.end(), p2.begin(), p2.end());
    WriteBytes(kProfileFile, p);
    WriteCommands(58);
    WriteBytes(kHelpFile, TextRecord(kHelpRecordSize, 0, "line 0"));
    ErrorReport = {};
  }
  // LoadProfile leaves the profile and help files open, so both are closed here. The fault hook is
  // cleared so a failure set by one test does not reach the next.
  void TearDown() override {
    ProfileFile.Close();
    HelpFile.Close();
    SetDosFaultHook(nullptr);
  }
  // Checks the status and the whole report; the message carries the same status number, e.g.
  // status 5 gives "codice di ritorno = 5".
  void ExpectReport(int16_t status, const char* code, const char* errorClass, const char* file) {
    EXPECT_EQ(StatusCode, status);
    EXPECT_EQ(ErrorReport.component.view(), "ZETCINIZ");
    EXPECT_EQ(ErrorReport.code.view(), code);
    EXPECT_EQ(ErrorReport.errorClass.view(), errorClass);
    EXPECT_EQ(ErrorReport.file.view(), file);
    EXPECT_EQ(ErrorReport.message.view(), "codice di ritorno = " + std::to_string(status));
  }
  TestFolder folder;
};

TEST_F(Profile, ReadsEverythingAndKeepsTheHelpAndProfileOpen) {
  LoadProfile();
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(ProfileTable[0].first, 1);
  EXPECT_EQ(ProfileTable[0].second, -2);
  EXPECT_EQ(ProfileTable[0].real, 1.0);
  EXPECT_EQ(ProfileTable[0].third, 3);
  EXPECT_EQ(ProfileTable[1].last, 7);
  // The first record's last field, 0, is the setting; the second record's 7 lands only in the
  // table.
  EXPECT_EQ(GraphicsSetting, 0);
  EXPECT_EQ(CommandText[0].view(), "cmd0");
  EXPECT_EQ(CommandText[57].view(), "cmd57");
  EXPECT_TRUE(HelpFile.IsOpen());
  EXPECT_TRUE(ProfileFile.IsOpen());
  uint8_t line[kHelpRecordSize];
  // Seek and Read answering 0 show the help file is still usable after loading.
  EXPECT_EQ(HelpFile.Seek(0), 0);
  EXPECT_EQ(HelpFile.Read(line), 0);
  EXPECT_EQ(line[0], 6);
}

TEST_F(Profile, TheLastFieldOfRecordOneIsTheGraphicsSetting) {
  const uint8_t zero[6] = {0, 0, 0, 0, 0, 0};
  // kForceCga goes in record 1 and reads back as 2; record 2's 1 must not be taken.
  std::vector<uint8_t> p = ProfileRecord(0, 0, zero, 0, kForceCga);
  std::vector<uint8_t> p2 = ProfileRecord(0, 0, zero, 0, 1);
  p.insert(p.end(), p2.begin(), p2.end());
  WriteBytes(kProfileFile, p);
  LoadProfile();
  EXPECT_EQ(GraphicsSetting, 2);
  EXPECT_EQ(StatusCode, 0);
}

TEST_F(Profile, AMissingProfileIsReportedAndDetectionIsLeftOn) {
  std::filesystem::remove(kProfileFile);
  LoadProfile();
  // A missing profile gives status 5, code 001 and class INE. The setting stays 0, and the command
  // file is still read.
  ExpectReport(5, "001", "INE", "PROFILO.ZET");
  EXPECT_EQ(GraphicsSetting, 0);
  EXPECT_EQ(CommandText[12].view(), "cmd12") << "loading goes on";
}

TEST_F(Profile, AShortProfileIsAReadFailure) {
  const uint8_t zero[6] = {};
  // With one record the read fails after record 1, so its setting 2 is kept.
  WriteBytes(kProfileFile, ProfileRecord(0, 0, zero, 0, kForceCga));  // one record only
  LoadProfile();
  ExpectReport(3, "011", "LED", "PROFILO.ZET");
  EXPECT_EQ(GraphicsSetting, 2) << "record 1 was read";
  // Ten bytes hold no whole record, and the setting falls back to 0 even though the previous load
  // had set 2.
  WriteBytes(kProfileFile, std::vector<uint8_t>(10, 0xFF));  // not even one record
  LoadProfile();
  ExpectReport(3, "011", "LED", "PROFILO.ZET");
  EXPECT_EQ(GraphicsSetting, 0);
}

TEST_F(Profile, AShortCommandFileNamesTheLastMissingRecord) {
  // 57 records leave only record 57 missing. With 56 or 30 records the code is still 089, that of
  // the last record, 57, and every record from the first missing one stays empty.
  WriteCommands(57);
  LoadProfile();
  ExpectReport(3, "089", "LED", "COMANDI.ZET");
  EXPECT_EQ(CommandText[56].view(), "cmd56");
  EXPECT_TRUE(CommandText[57].empty());
  WriteCommands(56);
  LoadProfile();
  ExpectReport(3, "089", "LED", "COMANDI.ZET");
  WriteCommands(30);
  LoadProfile();
  ExpectReport(3, "089", "LED", "COMANDI.ZET");
  EXPECT_TRUE(CommandText[30].empty());
}

TEST(CommandRecordCodes, FollowTheRecordNumber) {
  // Records 0 to 55 get codes twelve above their number, 0 giving 012 and 55 giving 067; 56 and 57
  // jump to 088 and 089.
  EXPECT_EQ(CommandRecordCode(0), "012");
  EXPECT_EQ(CommandRecordCode(55), "067");
  EXPECT_EQ(CommandRecordCode(56), "088");
  EXPECT_EQ(CommandRecordCode(57), "089");
}

TEST_F(Profile, ALengthAboveTwentyTakesTheFirstTwenty) {
  std::vector<uint8_t> bytes;
  for (int k = 0; k < 58; ++k) {
    std::vector<uint8_t> r = TextRecord(kCommandRecordSize, kCommandTextOffset, std::string(20, char('A' + k % 26)));
    // Record 3 claims 22 characters while only 20 follow. Its text is cut to 20 'D's, and record 4
    // still reads its own 'E's, so the oversize length does not shift the next record.
    if (k == 3) r[kCommandTextOffset] = 22;
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  WriteBytes(kCommandFile, bytes);
  LoadProfile();
  EXPECT_EQ(StatusCode, 0);
  EXPECT_EQ(CommandText[3].view(), std::string(20, 'D'));
  EXPECT_EQ(CommandText[4].view(), std::string(20, 'E'));
}

TEST_F(Profile, MissingCommandAndHelpFilesAreReportedTheLastStanding) {
  std::filesystem::remove(kCommandFile);
  std::filesystem::remove(kHelpFile);
  LoadProfile();
  // The help file's open is the last recorded failure; reading the command
  // file that did not open is not recorded.
  ExpectReport(5, "001", "INE", "AIUTO.ZET");
  EXPECT_FALSE(HelpFile.IsOpen());
  EXPECT_TRUE(CommandText[0].empty());
}

TEST_F(Profile, AFailingCloseOfTheCommandFileIsAWriteFailure) {
  // Fails only the close of the command file, with kIoWriteError; every other DOS call answers 0.
  SetDosFaultHook([](std::string_view name, DosOperation op) {
    return name == kCommandFile && op == DosOperation::Close ? kIoWriteError : 0;
  });
  LoadProfile();
  ExpectReport(2, "068", "SCD", "COMANDI.ZET");
}

TEST_F(Profile, AnOpenThatIsNotOpenIsReported) {
  // Only the help file's open answers kIoFileNotOpen, reported as status 1, code 002 and class
  // AFI.
  SetDosFaultHook([](std::string_view name, DosOperation op) {
    return name == kHelpFile && op == DosOperation::Open ? kIoFileNotOpen : 0;
  });
  LoadProfile();
  ExpectReport(1, "002", "AFI", "AIUTO.ZET");
}

struct RealCase {
  uint8_t bytes[6];
  double value;
};
void PrintTo(const RealCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.value); }

class SixByteReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(SixByteReal, DecodesAndEncodesBack) {
  const RealCase& c = GetParam();
  // A case passes only if decoding gives the value and encoding that value gives back the same six
  // bytes.
  EXPECT_DOUBLE_EQ(DecodeReal6(c.bytes), c.value);
  uint8_t back[6];
  ASSERT_TRUE(EncodeReal6(c.value, back));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], c.bytes[i]) << "byte " << i;
}

// In these pairs byte 0 going from 128 to 129 doubles 0.5 to 1.0, and the top bit of the last byte
// turns 1.0 into -1.0.
INSTANTIATE_TEST_SUITE_P(
    Values, SixByteReal,
    ::testing::Values(RealCase{{0, 0, 0, 0, 0, 0}, 0.0}, RealCase{{129, 0, 0, 0, 0, 0}, 1.0},
                      RealCase{{129, 0, 0, 0, 0, 0x80}, -1.0}, RealCase{{130, 0, 0, 0, 0, 0x40}, 3.0},
                      RealCase{{128, 0, 0, 0, 0, 0}, 0.5}, RealCase{{132, 0, 0, 0, 0, 0x20}, 10.0},
                      RealCase{{130, 1, 0, 0, 0, 0}, 2.0 * (1.0 + std::ldexp(1.0, -39))},
                      RealCase{{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 1.7014118346031449e38}));

TEST(SixByteRealRange, RefusesWhatItCannotHold) {
  uint8_t b[6];
  // 1e39 is above the largest value in the table, about 1.7e38, so encoding fails. 1e-40 is too
  // small to hold and encodes as zero instead of failing.
  EXPECT_FALSE(EncodeReal6(1e39, b));
  EXPECT_TRUE(EncodeReal6(1e-40, b));
  EXPECT_EQ(DecodeReal6(b), 0.0);
  EXPECT_TRUE(EncodeReal6(0.1, b));
  // 0.1 has no exact form here and only comes back within 1e-12.
  EXPECT_NEAR(DecodeReal6(b), 0.1, 1e-12);
}

TEST(SixByteRealBytes, AnyExponentZeroIsZero) {
  // A byte 0 of zero gives 0.0 whatever the other bytes hold, even with the sign bit set.
  const uint8_t b[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(DecodeReal6(b), 0.0);
}

}  // namespace
}  // namespace zetstat
