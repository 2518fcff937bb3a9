// The main screen as a whole program, driven headless: its key loops, the
// menu bar, the help viewer over it, and the adapters it opens or refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <tuple>

#include "platform/cp437.h"
#include "platform/test_support/png_reader.h"
#include "program_run.h"
#include "test_folder.h"
#include "zetstat/resources/file_layouts.h"

namespace zetstat {
namespace {

using testing::CatalogueText;
using testing::RunZetstat;
using testing::TestFolder;

// A screenshot read back from its PNG. Tests compare the whole pixel vectors, so two pictures
// match only when they hold the same pixels in the same order.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

Picture ReadPicture(const std::string& path) {
  Picture p;
  // EXPECT rather than ASSERT: a missing or unreadable file is reported with its path, and the
  // caller goes on with whatever the Picture holds.
  EXPECT_TRUE(platform::readPng(path, p.width, p.height, p.pixels)) << path;
  return p;
}

// Line `n` of the delivered help file, as the trace writes it.
std::string HelpLine(int n) {
  std::vector<uint8_t> bytes = testing::ReadBytes(kHelpFile);
  // Help records have a fixed size, so line n starts at n * kHelpRecordSize. Its first byte is the
  // text length and the text follows it, read as CP437 and turned into UTF-8.
  size_t at = size_t(n) * kHelpRecordSize;
  return platform::cp437ToUtf8(std::string(reinterpret_cast<const char*>(&bytes[at + 1]), bytes[at]));
}

class MainScreenProgram : public ::testing::Test {
 protected:
  // Before each test the delivered files are copied into the test folder, where the program and
  // the profile edits below find them.
  void SetUp() override { folder.copyDelivered(); }
  TestFolder folder;
};

TEST_F(MainScreenProgram, F3EndsTheProgramWithZero) {
  auto r = RunZetstat("F3");
  EXPECT_EQ(r.code, 0);
  // The exit line must follow the F3 key line directly: nothing is drawn or sounded between
  // reading F3 and ending.
  EXPECT_NE(r.trace.find("key F3\nexit 0\n"), std::string::npos) << r.trace;
}

TEST_F(MainScreenProgram, F3OnTheMenuBarOnlyRedrawsTheMainScreen) {
  auto r = RunZetstat("F10 F3");
  EXPECT_EQ(r.code, 3);  // still running when the script is used up
  // Only the trace from F3 onwards is searched, so the title and key line found here were drawn
  // again after F3, not left over from start-up.
  std::string after = r.traceFrom("key F3");
  EXPECT_NE(after.find(CatalogueText("ZETS020")), std::string::npos) << "title drawn again\n" << after;
  EXPECT_NE(after.find("F10="), std::string::npos) << "key line drawn again\n" << after;
}

TEST_F(MainScreenProgram, EnterShowsTheWelcomeMessage) {
  auto r = RunZetstat("Enter");
  std::string after = r.traceFrom("key Enter");
  // The welcome text is written with 15 in front of it, and no tone follows Enter, unlike a
  // refused key.
  EXPECT_NE(after.find("15 \"" + CatalogueText("ZETI030") + "\""), std::string::npos) << after;
  EXPECT_EQ(after.find("tone"), std::string::npos);
}

TEST_F(MainScreenProgram, AnUnknownKeyIsRefusedInRedWithABeep) {
  auto r = RunZetstat("x");
  std::string after = r.traceFrom("key x");
  // The tone line must come immediately before the text line of the refusal, so the beep sounds
  // before the message is drawn.
  EXPECT_NE(after.find("tone 3000 250\ntext 10 31 12 \"" + CatalogueText("ZETE020") + "\""), std::string::npos)
      << after;
}

TEST_F(MainScreenProgram, HelpOpensOnItsTopicAndPagesBack) {
  auto r = RunZetstat("F1 PgUp");
  std::string first = r.traceFrom("key F1");
  EXPECT_NE(first.find("\"" + HelpLine(287) + "\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"" + HelpLine(294) + "\""), std::string::npos) << first;
  EXPECT_NE(first.find("F3 = Esci      PgUp       PgDn\""), std::string::npos) << "the middle bar";
  std::string back = r.traceFrom("key PgUp");
  EXPECT_NE(back.find("\"" + HelpLine(279) + "\""), std::string::npos) << back;
  EXPECT_EQ(back.find("\"" + HelpLine(287) + "\""), std::string::npos) << back;
}

TEST_F(MainScreenProgram, ClosingHelpPutsBackEveryPixel) {
  // Each adapter runs the program anew. "before" is taken after help was opened and closed once,
  // "open" with help on its second page, and "after" once help is closed again.
  for (const char* adapter : {"vga", "ega", "cga", "hercules"}) {
    // The first F1 and F3 leave the message line empty, as every key read does.
    auto r = RunZetstat("F1 F3 shot before.png F1 PgDn shot open.png F3 shot after.png",
                        std::string("--adapter ") + adapter);
    Picture before = ReadPicture("before.png"), open = ReadPicture("open.png"), after = ReadPicture("after.png");
    // The open picture must differ, or a screen that never changed would also pass as restored.
    EXPECT_NE(before.pixels, open.pixels) << adapter;
    EXPECT_EQ(before.pixels, after.pixels) << adapter;
  }
}

// Screens reached twice, once directly and once after something was shown
// and taken away again, must look the same: nothing is left behind.
struct Detour {
  // The case name that gtest prints and puts in the instantiated test's name.
  const char* name;
  const char* keys;  // "shot a.png" on the direct way, "shot b.png" after the detour
};
// Lets gtest show a failing case by its name rather than by its raw bytes.
void PrintTo(const Detour& d, std::ostream* out) { *out << d.name; }

// Each parameter pairs an adapter name with a detour; MainScreenProgram's SetUp still copies the
// delivered files first.
class LeavesNothingBehind : public MainScreenProgram,
                            public ::testing::WithParamInterface<std::tuple<std::string, Detour>> {};

TEST_P(LeavesNothingBehind, AfterTheDetourTheScreenIsAsBefore) {
  const auto& [adapter, detour] = GetParam();
  // The exit code and trace are not looked at; only the two screenshots the script takes count.
  RunZetstat(detour.keys, std::string("--adapter ") + adapter);
  Picture a = ReadPicture("a.png"), b = ReadPicture("b.png");
  // Guards against two failed reads, whose empty pixel vectors would compare equal and pass.
  ASSERT_FALSE(a.pixels.empty());
  EXPECT_EQ(a.pixels, b.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAdapter, LeavesNothingBehind,
    ::testing::Combine(
        ::testing::Values("vga", "ega", "cga", "hercules"),
        ::testing::Values(Detour{"HelpClosedWithEsc", "F1 F3 shot a.png F1 PgDn Esc shot b.png"},
                          Detour{"RefusedKeyMessageCleared", "F10 Esc shot a.png x F10 Esc shot b.png"},
                          Detour{"MarkerMovedRoundTheDataMenu", "F10 Enter shot a.png Down Down Down Down Down shot b.png"},
                          Detour{"MarkerMovedRoundTheNewDataMenu", "F10 Enter Enter shot a.png Down Down shot b.png"},
                          Detour{"DataMenuOpenedAndLeft", "F10 Right Left shot a.png Enter Down Esc shot b.png"})),
    [](const ::testing::TestParamInfo<LeavesNothingBehind::ParamType>& info) {
      // Names read as the detour, then the adapter, for instance HelpClosedWithEsc_vga.
      return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param);
    });

TEST_F(MainScreenProgram, EscClosesHelpWithoutABeep) {
  auto r = RunZetstat("F1 Esc Enter");
  // Everything after Esc is searched, so a tone 4000 anywhere later, even after Enter, fails the
  // test.
  const std::string afterEsc = r.traceFrom("key Esc");
  EXPECT_EQ(afterEsc.find("tone 4000"), std::string::npos) << afterEsc;
  // Help is closed: Enter is the main screen's again.
  EXPECT_NE(r.traceFrom("key Enter").find(CatalogueText("ZETI030")), std::string::npos) << r.trace;
}

TEST_F(MainScreenProgram, AnalysisOfAnEmptyDataSetIsRefusedAndTheBarStays) {
  // Right Enter opens the second menu's first item on an empty data set; the second F10 arrives
  // while the bar is still active.
  auto r = RunZetstat("F10 Right Enter F10");
  std::string after = r.traceFrom("key Enter");
  EXPECT_NE(after.find(CatalogueText("ZETE013")), std::string::npos) << after;
  // F10 is no key of the bar: the bar is still active and refuses it.
  std::string next = r.traceFrom("key F10\ntone");
  EXPECT_NE(next.find(CatalogueText("ZETE020")), std::string::npos) << r.trace;
}

TEST_F(MainScreenProgram, EscOnTheBarRedrawsTheScreen) {
  auto r = RunZetstat("F10 Esc Enter");
  std::string after = r.traceFrom("key Esc");
  // After Esc the title is drawn again, and the following Enter must bring the welcome message.
  EXPECT_NE(after.find(CatalogueText("ZETS020")), std::string::npos) << after;
  EXPECT_NE(r.traceFrom("key Enter").find(CatalogueText("ZETI030")), std::string::npos) << "idle again";
}

// Adapter names the program refuses to draw on.
class RefusedAdapter : public MainScreenProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAdapter, EndsWithZeroAndDrawsNothing) {
  // The screenshot comes from the option, not the script: the trace must hold only the exit line,
  // so not even Enter is read.
  auto r = RunZetstat("Enter", std::string("--adapter ") + GetParam() + " --screenshot end.png");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.trace, "exit 0\n");
  Picture end = ReadPicture("end.png");
  // ASSERT stops at the first lit pixel rather than reporting every one.
  for (uint32_t p : end.pixels) ASSERT_EQ(p, 0u);
}

INSTANTIATE_TEST_SUITE_P(, RefusedAdapter, ::testing::Values("att400", "pc3270", "none"));

TEST_F(MainScreenProgram, ProfileSettingTwoOpensCgaOnAVgaAdapter) {
  std::vector<uint8_t> profile = testing::ReadBytes(kProfileFile);
  // Bytes 12 and 13 are the first record's last field, the graphics setting, low byte first, as
  // ProfileRecord in profile_test lays it out. There kForceCga reads back as 2.
  profile[12] = 2;
  profile[13] = 0;
  testing::WriteBytes(kProfileFile, profile);
  auto r = RunZetstat("", "--adapter vga --screenshot end.png");
  Picture end = ReadPicture("end.png");
  // A 640 by 200 picture shows that the CGA mode was opened even though the adapter is VGA.
  EXPECT_EQ(end.width, 640);
  EXPECT_EQ(end.height, 200);
}

}  // namespace
}  // namespace zetstat
