// The help viewer's paging, key bars and beeps, read from the trace of a
// headless machine with the delivered files in the current folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "screen_fixture.h"
#include "test_folder.h"
#include "zetstat/data/data_set.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/help_viewer.h"
#include "zetstat/resources/profile.h"

namespace zetstat {
namespace {

constexpr const char* kMiddleBar = "\"                    F3 = Esci      PgUp       PgDn\"";
constexpr const char* kFirstBar = "\"                    F3 = Esci                 PgDn\"";
constexpr const char* kLastBar = "\"                    F3 = Esci      PgUp           \"";

std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key + " ";
  return s;
}

// Runs the viewer on `topic` with `keys` and returns the trace.
std::string ViewHelp(const char* topic, const std::string& keys, const char* adapter = "vga",
                     bool withHelpFile = true) {
  testing::TestFolder folder;
  folder.copyDelivered();
  if (!withHelpFile) std::filesystem::remove(kHelpFile);
  std::string trace = ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
  {
    ScreenFixture f(adapter, keys);
    EXPECT_TRUE(f.machine->trace().open(trace));
    LoadProfile();
    InitScreen();
    ClearDataSet();
    ShowHelp(topic);
    f.machine->trace().flush();
  }
  return testing::ReadText(trace);
}


TEST(HelpViewer, PageUpFromSevenGoesToTheFirstPageThenOnlyBeeps) {
  // 287 is 35 pages of 8 and 7 lines: 35 PgUps reach 7, the 36th goes to 0.
  std::string trace = ViewHelp("S   ", Repeat("PgUp", 36) + "PgUp F3");
  EXPECT_NE(trace.find(kFirstBar), std::string::npos);
  EXPECT_EQ(trace.find(kFirstBar), trace.rfind(kFirstBar)) << "the first page is shown once";
  std::string afterLast = trace.substr(trace.rfind(kFirstBar));
  EXPECT_NE(afterLast.find("key PgUp\ntone 4000 250\nkey F3"), std::string::npos) << afterLast;
}

TEST(HelpViewer, PageDownReachesTheLastPageThenOnlyBeeps) {
  // From "SDD " (340): nine PgDns reach 412, the tenth 420 with the last-page bar.
  std::string trace = ViewHelp("SDD ", Repeat("PgDn", 10) + "PgDn F3");
  std::string lastShown = trace.substr(trace.rfind("key PgDn\ntext"));
  EXPECT_EQ(trace.find(kLastBar), trace.rfind(kLastBar)) << "the last page is shown once";
  EXPECT_NE(trace.substr(trace.find(kLastBar)).find("key PgDn\ntone 4000 250\nkey F3"), std::string::npos);
  std::vector<uint8_t> help = testing::ReadBytes(std::string(ZETSTAT_FILES_DIR) + "/" + kHelpFile);
  auto line = [&](int n) {
    return platform::cp437ToUtf8(std::string(reinterpret_cast<char*>(&help[size_t(n) * kHelpRecordSize + 1]),
                                             help[size_t(n) * kHelpRecordSize]));
  };
  EXPECT_NE(lastShown.find("\"" + line(420) + "\""), std::string::npos) << lastShown;
  EXPECT_NE(lastShown.find("\"" + line(427) + "\""), std::string::npos) << lastShown;
}

TEST(HelpViewer, OtherKeysBeep) {
  std::string trace = ViewHelp("SA  ", "Enter x F1 F3");
  EXPECT_NE(trace.find("key Enter\ntone 4000 250\nkey x\ntone 4000 250\nkey F1\ntone 4000 250\nkey F3"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find(kMiddleBar), std::string::npos);
}

TEST(HelpViewer, AShortTopicIsPaddedWithBlanks) {
  // "SAI " starts away from the file's first page, which an unknown key would open.
  std::string padded = ViewHelp("SAI ", "F3");
  ASSERT_NE(padded, ViewHelp("XXXX", "F3"));
  EXPECT_EQ(ViewHelp("SAI", "F3"), padded);
}

TEST(HelpViewer, HerculesWindowSpansColumns19To69) {
  std::string trace = ViewHelp("S   ", "F3", "hercules");
  // Line 1 is drawn 7 world units into the window: 19 * 8 + 7 * ((69 - 19) * 8 + 7) / 144.
  EXPECT_NE(trace.find("text 171 "), std::string::npos) << trace;
  EXPECT_EQ(WindowRectOf(WindowSlot::KeyLine).col1, 0) << "the key line's window is back in its place";
  EXPECT_EQ(WindowRectOf(WindowSlot::KeyLine).col2, 89);
}

TEST(HelpViewer, AMissingHelpFileShowsEmptyPagesAndRecordsAReadFailure) {
  std::string trace = ViewHelp("S   ", "PgDn F3", "vga", false);
  EXPECT_NE(trace.find(kMiddleBar), std::string::npos) << trace;
  EXPECT_EQ(StatusCode, kStatusReadFailure);
  EXPECT_EQ(ErrorReport.component, "ZETCAIUT");
  EXPECT_EQ(ErrorReport.code, "103");
}

}  // namespace
}  // namespace zetstat
