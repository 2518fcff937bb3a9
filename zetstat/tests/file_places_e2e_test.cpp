// The program started where its files are not: the installed set of the
// language, the user's archive, the one line for a file found nowhere.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data_support.h"
#include "program_run.h"
#include "test_folder.h"
#include "zetstat/shell/program_info.h"

namespace zetstat {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::RunZetstat;

const char* const kSaveOneSample =
    "F10 Enter Enter Enter \"4\" Enter \"5\" Enter Enter Enter F10 Enter Down Down Down Enter \"misure\" Enter ";

// An empty folder: the program (in the build folder) takes the files built
// beside it, and the user's archive from XDG_DATA_HOME (./data here).
TEST(StartedElsewhere, TakesTheBuiltFilesAndKeepsTheArchiveInTheUsersFolder) {
  testing::TestFolder folder;
  auto r = RunZetstat(kSaveOneSample);
  ASSERT_EQ(r.code, 3) << r.errors << r.trace;
  EXPECT_NE(r.trace.find("\"STATISTICA\""), std::string::npos) << r.trace;
  EXPECT_EQ(ReadBytes("data/zetstat/DATISTAT.ZET"), testing::SampleRecord('N', "misure", {"4", "5"}));
  EXPECT_TRUE(fs::is_empty(".") == false);
  EXPECT_FALSE(fs::exists("DATISTAT.ZET"));
  // English texts, the same archive: what was saved in Italian lists in English.
  auto en = RunZetstat("F10 Enter Down Enter", "--lang en");
  ASSERT_EQ(en.code, 3) << en.errors;
  EXPECT_NE(en.trace.find("\"STATISTICS\""), std::string::npos) << en.trace;
  EXPECT_NE(en.trace.find("misure\"\n"), std::string::npos) << en.trace;
  EXPECT_EQ(en.trace.find("\"STATISTICA\""), std::string::npos);
}

TEST(StartedElsewhere, AnEnglishEnvironmentSpeaksEnglish) {
  testing::TestFolder folder;
  auto r = RunZetstat("F1", "");  // the default language comes from the environment
  ASSERT_EQ(r.code, 3);
  const char* lang = std::getenv("LANG");
  const std::string keep = lang ? lang : "";
  setenv("LANG", "en_GB.UTF-8", 1);
  unsetenv("LANGUAGE");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  auto en = RunZetstat("F1", "");
  if (lang) setenv("LANG", keep.c_str(), 1);
  else unsetenv("LANG");
  ASSERT_EQ(en.code, 3);
  EXPECT_NE(en.trace.find("\"STATISTICS\""), std::string::npos) << en.trace;
  // The help window's key bar is English too.
  EXPECT_EQ(en.trace.find("Esci"), std::string::npos) << en.trace;
}

TEST(StartedElsewhere, TheCurrentFoldersOwnFilesComeFirstUnlessALanguageIsAsked) {
  testing::TestFolder folder;
  folder.copyDelivered("en");
  auto own = RunZetstat("Enter");
  EXPECT_NE(own.trace.find("\"STATISTICS\""), std::string::npos) << own.trace;
  auto asked = RunZetstat("Enter", "--lang it");
  EXPECT_NE(asked.trace.find("\"STATISTICA\""), std::string::npos) << asked.trace;
  EXPECT_FALSE(fs::exists("data")) << "the current folder's archive is used";
}

// A copy of the program in a folder of its own finds no installed set: a
// resource file found nowhere is one line on standard error and exit code 4.
TEST(StartedElsewhere, AResourceFileFoundNowhereIsOneLineAndExitCode4) {
  testing::TestFolder folder;
  fs::create_directories("bin");
  fs::copy_file(ZETSTAT_PATH, "bin/zetstat");
  fs::permissions("bin/zetstat", fs::perms::owner_all);
  std::ofstream("keys.txt") << "F3";
  const int status = std::system("XDG_DATA_HOME=\"$PWD/data\" bin/zetstat --headless --keys keys.txt 2>err.txt");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kExitResourceMissing);
  const std::string err = testing::ReadText("err.txt");
  EXPECT_EQ(err.rfind("zetstat: STRINGHE.ZET not found; looked in ", 0), 0u) << err;
  EXPECT_NE(err.find(fs::current_path().string()), std::string::npos) << err;
  EXPECT_NE(err.find("share/zetstat/it"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

  // With every file but the help file here, that one is named.
  folder.copyDelivered();
  fs::remove("AIUTO.ZET");
  const int second = std::system("XDG_DATA_HOME=\"$PWD/data\" bin/zetstat --headless --keys keys.txt 2>err.txt");
  EXPECT_EQ(WEXITSTATUS(second), kExitResourceMissing);
  EXPECT_EQ(testing::ReadText("err.txt").rfind("zetstat: AIUTO.ZET not found", 0), 0u);
}

}  // namespace
}  // namespace zetstat
