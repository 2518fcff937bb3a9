// Where zetstat looks for its files: the current folder's resource files
// before the installed set (unless a language was asked for), the archive in
// the current folder or the user's data folder, the error log beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_folder.h"
#include "zetstat/resources/file_places.h"
#include "zetstat/toolkit/dos_file.h"

namespace zetstat {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders and writes a one-byte file.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// The search covers a current folder "here", two installed folders and a user data folder, all
// under the current path. Only the current folder exists at the start, and ClearFileFolders resets
// the found places after each test.
class FilePlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::current_path();
    search.current = root / "here";
    search.installed = {root / "share/zetstat/it", root / "build/files"};
    search.userData = root / "data/zetstat";
    fs::create_directories(search.current);
  }
  void TearDown() override { ClearFileFolders(); }
  void InstallAll(const fs::path& folder) {
    for (const char* name : kResourceFiles) Touch(folder / name);
  }
  testing::TestFolder folder;
  fs::path root;
  FileSearch search;
};

// A lower-case stringhe.zet in the current folder still wins for that one file, while every other
// file comes from the first installed folder.
TEST_F(FilePlacesTest, TheCurrentFoldersFilesComeFirstFileByFile) {
  InstallAll(search.installed[0]);
  Touch(search.current / "stringhe.zet");  // its case aside
  FilePlaces p = FindFilePlaces(search);
  EXPECT_EQ(p.missing, "");
  EXPECT_EQ(p.folders["STRINGHE.ZET"], search.current);
  EXPECT_EQ(p.folders["AIUTO.ZET"], search.installed[0]);
}

// With a language chosen, every file comes from the installed set, here the second folder, even
// though the current folder has them all.
TEST_F(FilePlacesTest, AChosenLanguageTakesTheInstalledSet) {
  InstallAll(search.current);
  InstallAll(search.installed[1]);
  search.languageChosen = true;
  FilePlaces p = FindFilePlaces(search);
  for (const char* name : kResourceFiles) EXPECT_EQ(p.folders[name], search.installed[1]) << name;
}

TEST_F(FilePlacesTest, AFileFoundNowhereIsNamedWithTheFoldersSearched) {
  InstallAll(search.installed[0]);
  fs::remove(search.installed[0] / "COMANDI.ZET");
  FilePlaces p = FindFilePlaces(search);
  EXPECT_EQ(p.missing, "COMANDI.ZET");
  // The folders are named in search order, and the user data folder is not among them.
  EXPECT_EQ(MissingFileMessage(p), "COMANDI.ZET not found; looked in " + search.current.string() + ", " +
                                       search.installed[0].string() + ", " + search.installed[1].string());
}

// With no file anywhere, the file reported is STRINGHE.ZET.
TEST_F(FilePlacesTest, WithNoFilesAnywhereTheFirstNamedIsTheStringCatalogue) {
  EXPECT_EQ(FindFilePlaces(search).missing, "STRINGHE.ZET");
}

// The error log goes beside the archive, and UseFilePlaces then creates nothing in the user's
// folder.
TEST_F(FilePlacesTest, TheArchiveIsTheCurrentFoldersWhenThereIsOne) {
  Touch(search.current / "DATISTAT.ZET");
  FilePlaces p = FindFilePlaces(search);
  EXPECT_EQ(p.folders["DATISTAT.ZET"], search.current);
  EXPECT_EQ(p.folders["ERRORE.ZET"], search.current);
  UseFilePlaces(p);
  EXPECT_FALSE(fs::exists(search.userData)) << "nothing made in the user's folder";
}

// Without an archive in the current folder, the user's one is created empty, and ResolveDosName
// maps the bare name to it. On a second start the six bytes written in between are kept, not
// emptied.
TEST_F(FilePlacesTest, OtherwiseTheUsersOwnMadeEmptyOnFirstUseAndKeptAfterwards) {
  FilePlaces p = FindFilePlaces(search);
  EXPECT_EQ(p.folders["DATISTAT.ZET"], search.userData);
  EXPECT_EQ(p.folders["ERRORE.ZET"], search.userData);
  UseFilePlaces(p);
  ASSERT_TRUE(fs::exists(search.userData / "DATISTAT.ZET"));
  EXPECT_EQ(fs::file_size(search.userData / "DATISTAT.ZET"), 0u);
  EXPECT_EQ(ResolveDosName("DATISTAT.ZET"), (search.userData / "DATISTAT.ZET").string());
  // A second start finds the archive with what was saved in it untouched.
  std::ofstream(search.userData / "DATISTAT.ZET") << "record";
  UseFilePlaces(FindFilePlaces(search));
  EXPECT_EQ(fs::file_size(search.userData / "DATISTAT.ZET"), 6u);
}

// For a program folder /opt/x/bin, the set sits in its parent's share/zetstat/<language> and in
// bin/files, with English in a further en subfolder; an empty program folder gives no folders.
TEST(InstalledFolders, BesideAnInstalledProgramAndInItsBuildFolder) {
  auto it = InstalledResourceFolders("/opt/x/bin", "it");
  ASSERT_EQ(it.size(), 2u);
  EXPECT_EQ(it[0], fs::path("/opt/x/share/zetstat/it"));
  EXPECT_EQ(it[1], fs::path("/opt/x/bin/files"));
  auto en = InstalledResourceFolders("/opt/x/bin", "en");
  EXPECT_EQ(en[0], fs::path("/opt/x/share/zetstat/en"));
  EXPECT_EQ(en[1], fs::path("/opt/x/bin/files/en"));
  EXPECT_TRUE(InstalledResourceFolders("", "it").empty());
}

}  // namespace
}  // namespace zetstat
