// Where PrintScreen saves a program's pictures: the user's pictures folder as
// xdg-user-dir names it, a folder per program, or the folder the settings
// file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "platform/test_support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// One user-dirs file text and the pictures folder expected from it, with an empty string where the
// text gives no usable folder.
struct UserDirsCase {
  const char* text;
  const char* expected;
};
// Prints only the file text, so a failing case shows the input it was read from.
void PrintTo(const UserDirsCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class UserDirs : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirs, GiveThePicturesFolderWithTheHomeFolderFilledIn) {
  EXPECT_EQ(PicturesDirInUserDirs(GetParam().text, "/home/ada"), GetParam().expected);
}

// The empty prefix and the index-based names give UserDirs/Case0 onward. The cases show that
// comment lines and other keys are passed over, and that spaces around the key, the equals sign
// and the quotes are allowed. An absolute path is kept, while a relative path or no key at all
// gives the empty string.
INSTANTIATE_TEST_SUITE_P(
    , UserDirs,
    ::testing::Values(UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
                      UserDirsCase{"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_PICTURES_DIR=\"$HOME/Immagini\"\nXDG_MUSIC_DIR=\"$HOME/Musica\"\n",
                                   "/home/ada/Immagini"},
                      UserDirsCase{"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
                      UserDirsCase{"  XDG_PICTURES_DIR = \"$HOME/Bilder\"  ", "/home/ada/Bilder"},
                      // Set to the home folder itself: the folder is switched off.
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/\"", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOME\"", ""},
                      UserDirsCase{"#XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"relative/path\"", ""}, UserDirsCase{"", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Sets the environment variables for one test and puts them back after it.
class Environment : public ::testing::Test {
 protected:
  // Only the first call for a name saves its old value, so TearDown puts back what was there
  // before the test however often the name is set. A variable that was unset is saved as nullopt
  // and unset again.
  void set(const char* name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value.c_str(), 1);
  }
  void TearDown() override {
    for (auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
  }
  // A temporary folder the tests name as HOME.
  TempFolder home_;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(Environment, PicturesGoToAFolderPerProgramInTheUsersPicturesFolder) {
  set("HOME", home_.path().string());
  set("XDG_CONFIG_HOME", (home_.path() / "config").string());
  // No user-dirs.dirs: ~/Pictures.
  EXPECT_EQ(PicturesFolder("starduel", std::nullopt), home_.path() / "Pictures" / "starduel");
  // The file is written after the first call and the second call sees it, so it is read anew on
  // each call.
  fs::create_directories(home_.path() / "config");
  std::ofstream(home_.path() / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Immagini\"\n";
  EXPECT_EQ(PicturesFolder("zetstat", std::nullopt), home_.path() / "Immagini" / "zetstat");
}

// A folder from the settings gets no per-program folder under it. An absolute folder is used as it
// stands, and both ~/shots and the bare shots land under HOME.
TEST_F(Environment, TheSettingsNameAnotherFolder) {
  set("HOME", home_.path().string());
  EXPECT_EQ(PicturesFolder("cometraiders", std::string("/srv/shots")), fs::path("/srv/shots"));
  EXPECT_EQ(PicturesFolder("cometraiders", std::string("~/shots")), home_.path() / "shots");
  EXPECT_EQ(PicturesFolder("cometraiders", std::string("shots")), home_.path() / "shots");
}

TEST_F(Environment, WithoutAHomeFolderThereIsNoPicturesFolder) {
  set("HOME", "");
  set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(PicturesFolder("starduel", std::nullopt), fs::path());
}

}  // namespace
}  // namespace platform
