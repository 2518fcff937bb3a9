// The fatal error screen at the end of a real start-up of zetstat, run
// through the headless command line: trace, log file, exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framebuffer.h"
#include "platform/test_support/png_reader.h"
#include "program_run.h"
#include "test_folder.h"

namespace zetstat {
namespace {

using testing::CatalogueText;
using testing::ReadText;
using testing::TestFolder;

testing::ProgramRun RunStartUp(const std::string& keys, const std::string& extra = "") {
  return testing::RunZetstat(keys, extra);
}

TEST(FatalErrorProgram, StartsNormallyWithEveryFile) {
  TestFolder folder;
  folder.copyDelivered();
  auto r = RunStartUp("");
  EXPECT_EQ(r.code, 3);  // the main screen waits for a key the script does not have
  EXPECT_NE(r.trace.find(CatalogueText("ZETI030")), std::string::npos) << r.trace;
  EXPECT_FALSE(std::filesystem::exists("ERRORE.ZET"));
}

// A catalogue that is there but cannot be opened (a folder in its place): the
// failure the error screen reports. (One found nowhere at start-up is said in
// one line instead: file_places_e2e_test.cpp.)
void Unopenable(const char* name) {
  std::filesystem::remove(name);
  std::filesystem::create_directory(name);
}

TEST(FatalErrorProgram, AnInformationCatalogueThatCannotBeOpenedEndsOnTheErrorScreen) {
  TestFolder folder;
  folder.copyDelivered();
  Unopenable("MESSAGIN.ZET");
  auto r = RunStartUp("Esc Enter q F1 F3");
  EXPECT_EQ(r.code, 5);
  // The report's five fields at column 46 of rows 7, 9, 11, 13 and 15.
  for (const char* line : {"text 360 96 15 \"ZETCSTRI\"\n", "text 360 128 15 \"006\"\n", "text 360 160 15 \"AFI\"\n",
                           "text 360 192 15 \"MESSAGIN.ZET\"\n", "text 360 224 15 \"codice di ritorno = 1\"\n"})
    EXPECT_NE(r.trace.find(line), std::string::npos) << line << r.trace;
  EXPECT_NE(r.trace.find("text 240 32 15 \"" + CatalogueText("ZETS011") + "\"\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("text 40 96 11 \"" + CatalogueText("ZETS012") + "\"\n"), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("text 8 368 15 \"F3=Fine\"\n"), std::string::npos) << r.trace;
  EXPECT_EQ(ReadText("ERRORE.ZET"), "ZETCSTRI\r\n006\r\nAFI\r\nMESSAGIN.ZET\r\ncodice di ritorno = 1\r\n");

  // Each key but F3 shows the invalid-key alert with its beep; F3 ends the run.
  std::string alert = "tone 1500 250\ntext 32 16 15 \"" + CatalogueText("ZETE020") + "\"\n";
  for (const char* key : {"Esc", "Enter", "q", "F1"})
    EXPECT_NE(r.trace.find(std::string("key ") + key + "\n" + alert), std::string::npos) << key << "\n" << r.trace;
  EXPECT_NE(r.trace.find("key F3\nexit 5\n"), std::string::npos) << r.trace;
}

TEST(FatalErrorProgram, AStringCatalogueThatCannotBeOpenedEndsAtOnceWithoutALog) {
  TestFolder folder;
  folder.copyDelivered();
  Unopenable("STRINGHE.ZET");
  auto r = RunStartUp("a F3");
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(r.trace, "exit 5\n") << "nothing drawn, no key read";
  EXPECT_FALSE(std::filesystem::exists("ERRORE.ZET"));
}

TEST(FatalErrorProgram, TheEnglishFilesShowTheScreenInEnglish) {
  TestFolder folder;
  folder.copyDelivered("en");
  Unopenable("MESSAGIN.ZET");
  // English files with an Italian environment: the program's own words stay Italian.
  auto r = RunStartUp("x", "");
  EXPECT_EQ(r.code, 3);  // the script ends while the alert waits
  EXPECT_NE(r.trace.find("\"FATAL ERROR\""), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("\"F3=End\""), std::string::npos) << r.trace;
  EXPECT_NE(r.trace.find("\"codice di ritorno = 1\""), std::string::npos) << r.trace;
  // In an English environment they are English too, in the log as well.
  setenv("LANGUAGE", "en", 1);
  auto english = RunStartUp("x F3", "");
  unsetenv("LANGUAGE");
  EXPECT_NE(english.trace.find("\"return code = 1\""), std::string::npos) << english.trace;
  EXPECT_EQ(ReadText("ERRORE.ZET"), "ZETCSTRI\r\n006\r\nAFI\r\nMESSAGIN.ZET\r\nreturn code = 1\r\n");
}

TEST(FatalErrorProgram, TheScreenshotShowsTheTextScreen) {
  TestFolder folder;
  folder.copyDelivered();
  Unopenable("MESSAGIN.ZET");
  auto r = RunStartUp("a", "--screenshot shot.png");
  EXPECT_EQ(r.code, 3);
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(platform::readPng("shot.png", w, h, pixels));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  // The alert line: red behind the message at column 5 of row 2.
  EXPECT_EQ(pixels[size_t(16 + 15) * 640 + 4 * 8], platform::kPalette[4]);
}

}  // namespace
}  // namespace zetstat
