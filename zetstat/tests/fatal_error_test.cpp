// The fatal error screen run in-process on a headless machine: what it shows
// where and in which colours, the log it writes, the alert, and every way it
// ends early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/cp437.h"
#include "platform/session.h"
#include "test_folder.h"
#include "zetstat/resources/catalogue.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/fatal_error.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/dos_file.h"
#include "zetstat/toolkit/machine_access.h"

namespace zetstat {
namespace {

using testing::ReadText;
using testing::TestFolder;

// Session body for runSession: it points the code under test at this machine, then shows the
// global report that SetUp filled.
int ShowReport(platform::Machine& machine) {
  SetMachine(&machine);
  ShowFatalError(ErrorReport);
}

class FatalError : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.copyDelivered();
    LoadProfile();
    SetErrorReport("ZETCSTRI", "006", "AFI", "MESSAGIN.ZET", "codice di ritorno = 1");
    // Set to 1 so that a test can see the screen put it back to 0.
    StatusCode = 1;
  }
  void TearDown() override {
    ProfileFile.Close();
    HelpFile.Close();
    // TearDown runs before the members are destroyed, so the global machine pointer is cleared
    // while the machine it names still exists.
    SetMachine(nullptr);
  }
  // Runs the screen with a key script; the machine stays for inspection.
  int Run(const std::string& keys) {
    platform::MachineOptions options;
    std::string error;
    // EXPECT, not ASSERT: a script that fails to load is reported, and the run still goes ahead.
    EXPECT_TRUE(platform::loadKeyScript(keys, ZetstatProgramInfo(), options.script, error)) << error;
    machine = std::make_unique<platform::Machine>(ZetstatProgramInfo(), options, host);
    machine->trace().open((folder.path() / "trace.txt").string());
    // As the tests below expect, the code is 5 when the screen ends the run and 3 when the script
    // runs out at a key wait.
    int code = platform::runSession(*machine, ShowReport, "");
    // Flushed so that Trace() reads the whole file back.
    machine->trace().flush();
    return code;
  }
  // Reads `length` cells from column `from` of `row` as CP437 bytes, then converts them to UTF-8
  // for comparing with catalogue texts.
  std::string Row(int row, int from, int length) {
    std::string pc;
    for (int c = from; c < from + length; ++c) pc += char(machine->textScreen().cell(c, row).ch);
    return platform::cp437ToUtf8(pc);
  }
  uint8_t Attr(int column, int row) { return machine->textScreen().cell(column, row).attr; }
  // Ids with 'S' in position 3, such as ZETS011, come from the string catalogue, and the others,
  // such as ZETE020, from the messages; LookupText leaves the text in the matching global.
  std::string Catalogue(const char* id) {
    LookupText(id);
    return platform::cp437ToUtf8(id[3] == 'S' ? CatalogString.str() : CatalogMessage.str());
  }
  std::string Trace() { return ReadText(folder.path() / "trace.txt"); }

  // Members are destroyed in reverse order, so the machine goes before the host it was built with
  // and before the folder that holds its trace.
  TestFolder folder;
  platform::Host host;
  std::unique_ptr<platform::Machine> machine;
};

// The title is on row 3 from column 31. The five labels are at column 6 and their fields at column
// 46, on rows 7 + 2i, that is rows 7 to 15. The key bar is on row 24 from column 2.
TEST_F(FatalError, ShowsTheReportInItsPlacesAndColours) {
  EXPECT_EQ(Run(""), 3);  // the used-up script ends the run at the key wait
  std::string title = Catalogue("ZETS011");
  EXPECT_EQ(Row(3, 31, int(title.size())), title);
  EXPECT_EQ(Attr(31, 3), 0x0F) << "white on black";
  const char* labels[5] = {"ZETS012", "ZETS013", "ZETS014", "ZETS015", "ZETS016"};
  const char* fields[5] = {"ZETCSTRI", "006", "AFI", "MESSAGIN.ZET", "codice di ritorno = 1"};
  for (int i = 0; i < 5; ++i) {
    std::string label = Catalogue(labels[i]);
    EXPECT_EQ(Row(7 + 2 * i, 6, int(label.size())), label);
    EXPECT_EQ(Attr(6, 7 + 2 * i), 0x0B) << "light cyan";
    EXPECT_EQ(Row(7 + 2 * i, 46, int(std::string(fields[i]).size())), fields[i]);
    EXPECT_EQ(Attr(46, 7 + 2 * i), 0x0F);
  }
  EXPECT_EQ(Row(24, 2, 7), "F3=" + CommandText[kCmdEndKey].str());
  EXPECT_EQ(machine->display().framebuffer().width(), 640) << "the text mode picture";
}

TEST_F(FatalError, WritesTheFiveFieldsToTheLogWithCrLf) {
  // The expected log has nothing of this longer old one after it, so the file is replaced, not
  // written over in place.
  std::ofstream(folder.path() / "ERRORE.ZET") << "an older, much longer log that must go away\r\n";
  Run("");
  EXPECT_EQ(ReadText(folder.path() / "ERRORE.ZET"),
            "ZETCSTRI\r\n006\r\nAFI\r\nMESSAGIN.ZET\r\ncodice di ritorno = 1\r\n");
}

TEST_F(FatalError, ShowsTheReportPassedInWhateverHappensToTheGlobalOne) {
  // This report replaces the one from SetUp, and ShowReport passes the global, so these are the
  // fields logged.
  SetErrorReport("ZETCINIZ", "089", "LED", "COMANDI.ZET", "codice di ritorno = 3");
  Run("");
  EXPECT_EQ(ReadText(folder.path() / "ERRORE.ZET"),
            "ZETCINIZ\r\n089\r\nLED\r\nCOMANDI.ZET\r\ncodice di ritorno = 3\r\n");
  EXPECT_EQ(StatusCode, 0) << "the screen sets the status back once its labels are fetched";
}

// F3 ends the run with 5 and clears the screen, so the title row is blank afterwards.
TEST_F(FatalError, F3EndsWithFiveAndAClearScreen) {
  EXPECT_EQ(Run("F3"), 5);
  EXPECT_EQ(Row(3, 1, 80), std::string(80, ' '));
  EXPECT_NE(Trace().find("key F3\nexit 5\n"), std::string::npos) << Trace();
}

// Any key but F3 beeps and shows ZETE020 at row 2, column 5; with no key left, the run ends with 3
// while the alert waits.
TEST_F(FatalError, AnyOtherKeyShowsTheAlertWithABeepUntilTheNextKey) {
  EXPECT_EQ(Run("a"), 3);  // ends while the alert waits
  std::string alert = Catalogue("ZETE020");
  EXPECT_EQ(Row(2, 5, int(alert.size())), alert);
  EXPECT_EQ(Attr(5, 2), 0x4F) << "white on red";
  std::string trace = Trace();
  EXPECT_NE(trace.find("key a\ntone 1500 250\ntext 32 16 15 \"" + alert + "\"\n"), std::string::npos) << trace;
}

// Esc raises the alert, and the next key, F3, is handled as itself rather than only dismissing it.
TEST_F(FatalError, TheKeyThatEndsTheAlertIsItselfProcessed) {
  EXPECT_EQ(Run("Esc F3"), 5);
  std::string trace = Trace();
  EXPECT_NE(trace.find("key Esc\ntone 1500 250\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("key F3\nexit 5"), std::string::npos) << trace;
}

// Both keys raise alerts. The cell just past the alert text, at 5 plus its length, must be back on
// black, so the line was cleared before the second alert was drawn rather than left red.
TEST_F(FatalError, TheAlertLineIsClearedBeforeTheNextAlert) {
  EXPECT_EQ(Run("Enter F1"), 3);
  std::string trace = Trace();
  size_t first = trace.find("tone 1500 250");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(trace.find("tone 1500 250", first + 1), std::string::npos) << "F1 is no F3: a second alert";
  int after = 5 + int(Catalogue("ZETE020").size());  // the first column beyond the alert
  ASSERT_LE(after, 80);
  EXPECT_EQ(Attr(after, 2), 0x0F) << "the line was cleared on black";
}

// Without the string catalogue there are no labels: the run ends with 5 before drawing anything or
// writing the log.
TEST_F(FatalError, WithoutTheLabelsItEndsAtOnceAndWritesNoLog) {
  std::filesystem::remove(folder.path() / "STRINGHE.ZET");
  EXPECT_EQ(Run("a"), 5);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "ERRORE.ZET"));
  EXPECT_EQ(Trace().find("text "), std::string::npos) << "nothing was drawn";
}

// With a folder where the log goes, the screen is drawn, and then the run ends with 5 without
// reading a key.
TEST_F(FatalError, ALogThatCannotBeCreatedEndsTheRunAfterTheScreen) {
  std::filesystem::create_directory(folder.path() / "ERRORE.ZET");
  EXPECT_EQ(Run("a"), 5);
  EXPECT_EQ(Trace().find("key a"), std::string::npos) << "no key was read";
  EXPECT_NE(Trace().find("\"ZETCSTRI\""), std::string::npos) << "the screen was drawn";
}

TEST_F(FatalError, ALogThatCannotBeWrittenEndsTheRun) {
  // Writes to /dev/full fail for lack of room; the test is skipped where that device is absent.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", folder.path() / "ERRORE.ZET");
  EXPECT_EQ(Run("a"), 5);
  EXPECT_EQ(Trace().find("key a"), std::string::npos);
}

// Without the message catalogue the log is still written, but the first key ends the run with 5
// instead of raising the alert.
TEST_F(FatalError, WithoutTheInvalidKeyMessageAKeyEndsTheRun) {
  std::filesystem::remove(folder.path() / "MESSAGER.ZET");
  EXPECT_EQ(Run("a"), 5);
  EXPECT_EQ(Trace().find("tone"), std::string::npos) << "no alert";
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "ERRORE.ZET"));
}

}  // namespace
}  // namespace zetstat
