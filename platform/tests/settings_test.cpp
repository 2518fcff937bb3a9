// The remembered settings file: what it reads, what it refuses, that a damaged
// file is ignored with one complaint, and that writing it keeps what is set.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/test_support/file_text.h"
#include "platform/test_support/limited_run.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The text mixes a whole-line comment, spaces around an entry, a blank line and a trailing "#
// quiet" comment; each one must be skipped or trimmed so that all four values come through, with
// "yes" and "no" read as true and false.
TEST(Settings, ReadsEverySettingWithCommentsAndBlanks) {
  Settings s;
  std::string error;
  ASSERT_TRUE(ParseSettings("# mine\nscale = 2\n  fullscreen=yes  \n\nvolume = 0 # quiet\nmute = no\n", s, error))
      << error;
  EXPECT_EQ(s.scale, 2);
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.volume, 0);
  EXPECT_EQ(s.mute, false);
}

// Trailing spaces after the folder are trimmed, but spaces inside it are kept; the round trip
// through FormatSettings proves the written text reads back as the same folder and volume.
TEST(Settings, NameTheFolderForPicturesAndWriteItBack) {
  Settings s;
  std::string error;
  ASSERT_TRUE(ParseSettings("screenshots = ~/My Pictures/duel  \nvolume = 20\n", s, error)) << error;
  EXPECT_EQ(s.screenshots, "~/My Pictures/duel");
  Settings back;
  ASSERT_TRUE(ParseSettings(FormatSettings(s), back, error)) << error;
  EXPECT_EQ(back.screenshots, "~/My Pictures/duel");
  EXPECT_EQ(back.volume, 20);
}

struct Bad {
  const char* text;
  const char* error;
};
// Gives gtest a readable description of each case by printing only its text, quoted, so the
// control bytes in the last case appear escaped.
void PrintTo(const Bad& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.text)); }

class DamagedSettings : public ::testing::TestWithParam<Bad> {};

TEST_P(DamagedSettings, AreRefusedNamingTheLine) {
  Settings s;
  // A value set beforehand must survive a failed parse, even when the bad line comes after good
  // ones, as in the second case.
  s.volume = 7;
  std::string error;
  EXPECT_FALSE(ParseSettings(GetParam().text, s, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(s.volume, 7) << "nothing of a damaged file is taken";
}

INSTANTIATE_TEST_SUITE_P(, DamagedSettings,
                         ::testing::Values(Bad{"volume = 101\n", "line 1: volume must be a number from 0 to 100"},
                                           Bad{"mute = no\nvolume = -1\n", "line 2: volume must be a number from 0 to 100"},
                                           Bad{"scale = 9", "line 1: scale must be a number from 1 to 8"},
                                           Bad{"scale = 0", "line 1: scale must be a number from 1 to 8"},
                                           Bad{"mute = maybe", "line 1: mute must be yes or no"},
                                           Bad{"\n\nloudness = 3", "line 3: no setting is called \"loudness\""},
                                           Bad{"volume 50", "line 1: not \"name = value\""},
                                           Bad{"screenshots =", "line 1: screenshots must name a folder"},
                                           Bad{"\x01\x02\xff", "line 1: not \"name = value\""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Settings, WrittenAndReadBackTheSame) {
  const fs::path dir = fs::path(::testing::TempDir()) / "settings-test";
  // Removing the folder first means SaveSettings must create the missing "starduel" folder itself.
  fs::remove_all(dir);
  const fs::path path = dir / "starduel" / "settings";
  Settings s;
  s.volume = 35;
  s.mute = true;
  std::string why;
  ASSERT_TRUE(SaveSettings(path, s, why)) << why;
  std::string complaint;
  Settings back = LoadSettings(path, complaint);
  EXPECT_EQ(complaint, "");
  EXPECT_EQ(back.volume, 35);
  EXPECT_EQ(back.mute, true);
  // scale was never set, so it stays unset after the round trip instead of taking a default; the
  // two formatted texts must then match exactly.
  EXPECT_FALSE(back.scale.has_value());
  EXPECT_EQ(FormatSettings(back), FormatSettings(s));
  fs::remove_all(dir);
}

TEST(Settings, ADamagedFileIsIgnoredWithOneComplaintAndLeftAlone) {
  const fs::path path = fs::path(::testing::TempDir()) / "damaged-settings";
  // The temporary stream flushes and closes at the end of this statement, before LoadSettings
  // opens the file.
  std::ofstream(path) << "volume = loud\n";
  std::string complaint;
  Settings s = LoadSettings(path, complaint);
  EXPECT_FALSE(s.volume.has_value());
  // The complaint names the file and wraps the parser's own error; the first line is then read
  // back to show that loading left the file untouched.
  EXPECT_EQ(complaint, "settings file " + path.string() + " ignored: line 1: volume must be a number from 0 to 100");
  std::ifstream in(path);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "volume = loud");
  fs::remove(path);
  // Once the file is gone, the same call returns empty settings and also clears the earlier
  // complaint.
  EXPECT_FALSE(LoadSettings(path, complaint).volume.has_value());
  EXPECT_EQ(complaint, "") << "a missing file is no complaint";
}

// What the window does on Alt+M: the settings read, one changed, saved.
bool Toggle(const fs::path& path, std::string& why) {
  std::string complaint;
  // The complaint is dropped here; a damaged file is still refused when SaveSettings writes, as
  // the test of damaged files shows.
  Settings s = LoadSettings(path, complaint);
  // An unset mute counts as off, so the first toggle turns it on.
  s.mute = !s.mute.value_or(false);
  return SaveSettings(path, s, why);
}

TEST(Settings, AChangeRewritesOnlyItsOwnLine) {
  ScratchFolder folder;
  const fs::path path = folder / "settings";
  // Besides the settings, the file holds a CRLF line, a blank line, a "pad1.a" entry, extra
  // spaces, comments and no final newline; binary mode writes the CRLF exactly as given.
  const std::string kept = "# my pad\r\n\npad1.a = Space   # fire\nvolume = 20\n  mute = no  # quiet at night\nscale = 3";
  std::ofstream(path, std::ios::binary) << kept;
  std::string why;
  ASSERT_TRUE(Toggle(path, why)) << why;
  // Only the mute line is rewritten, as "mute = yes # quiet at night"; every other byte stays,
  // including the CRLF and the missing final newline.
  EXPECT_EQ(readWholeFile(path.string()),
            "# my pad\r\n\npad1.a = Space   # fire\nvolume = 20\nmute = yes # quiet at night\nscale = 3");
  Settings s;
  s.fullscreen = true;
  // Fields left unset here keep their lines as they are; the new fullscreen line is added after a
  // newline that ends the old last line.
  s.volume = 20;  // as it is: its line stays as written
  ASSERT_TRUE(SaveSettings(path, s, why)) << why;
  EXPECT_EQ(readWholeFile(path.string()),
            "# my pad\r\n\npad1.a = Space   # fire\nvolume = 20\nmute = yes # quiet at night\nscale = 3\n"
            "fullscreen = yes\n");
}

TEST(Settings, AFileNotReadCleanlyIsNeverRewritten) {
  ScratchFolder folder;
  const fs::path damaged = folder / "damaged";
  std::ofstream(damaged) << "pad1.a = Space\nvolume = loud\n";
  std::string why;
  // The file did not parse, so saving is refused, the reason gains ", so it is not rewritten", and
  // the bytes stay as they were.
  EXPECT_FALSE(Toggle(damaged, why));
  EXPECT_EQ(why, "line 2: volume must be a number from 0 to 100, so it is not rewritten");
  EXPECT_EQ(readWholeFile(damaged.string()), "pad1.a = Space\nvolume = loud\n");
  fs::create_directory(folder / "folder");
  // A folder at the settings path is refused for its own reason.
  EXPECT_FALSE(Toggle(folder / "folder", why));
  EXPECT_EQ(why, "cannot be read (not a regular file), so it is not rewritten");
  // Only "damaged" and "folder" are in the scratch folder, so neither refusal left a file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2) << "no stray file";
}

TEST(Settings, ASymlinkStaysASymlinkToTheChangedFile) {
  ScratchFolder folder;
  fs::create_directory(folder / "dotfiles");
  std::ofstream(folder / "dotfiles" / "starduel") << "# mine\nmute = no\n";
  // The link target is relative and resolves from the link's own folder.
  fs::create_symlink("dotfiles/starduel", folder / "settings");
  std::string why;
  ASSERT_TRUE(Toggle(folder / "settings", why)) << why;
  // Saving writes through the link: the link is kept, and the target file gets the new mute line
  // with its comment still in place.
  EXPECT_TRUE(fs::is_symlink(folder / "settings"));
  EXPECT_EQ(readWholeFile((folder / "dotfiles" / "starduel").string()), "# mine\nmute = yes\n");
}

TEST(Settings, AFifoOrADeviceIsIgnoredAtOnce) {
  ScratchFolder folder;
  // /dev/zero never ends, and a fifo with no writer can wait forever; both must be refused by
  // their file type within a second each.
  fs::create_symlink("/dev/zero", folder / "zero");
  for (const fs::path& path : {folder.fifo("fifo"), folder / "zero"}) {
    const auto start = std::chrono::steady_clock::now();
    std::string complaint;
    LoadSettings(path, complaint);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(complaint, "settings file " + path.string() + " ignored: not a regular file");
  }
}

TEST(Settings, LiveInTheUsersConfigurationFolder) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string keep = old ? old : "";
  // The third argument 1 overwrites any value already set; the old value is put back afterwards so
  // later tests see the environment unchanged.
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  // The path is the configuration folder, then the name given, then "settings".
  EXPECT_EQ(SettingsPath("zetstat"), fs::path("/tmp/cfg/zetstat/settings"));
  if (old) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform
