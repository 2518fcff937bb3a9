/*
 * Tests command-line parsing, help and usage text, and the environment lookups the platform shares
 * across programs. parseOptions reads arguments against a ProgramInfo, which lists the program's
 * adapters, languages, keys, files, exit codes and seed text. When it refuses the arguments, it
 * returns nothing and fills an error message. helpText builds the --help page from the same
 * ProgramInfo and adds the platform's own options and exit codes. DefaultLanguage and
 * UserDataFolder read environment variables, so the tests that touch them put the previous values
 * back.
 */
#include "platform/options.h"

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/paths.h"

#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// Three adapters with vga first, and no languages, so --lang is refused for this program.
const ProgramInfo kInfo{"zetstat", "1.0", "statistics", {"vga", "ega", "cga"}, 0, true, {}};

TEST(Options, ReadsEveryOption) {
  std::string error;
  // A value is taken either as the next argument or after =, as with --trace=t.txt.
  auto o = parseOptions({"--headless", "--keys", "k.txt", "--trace=t.txt", "--screenshot", "s.png", "--adapter",
                         "cga", "--seed", "42", "--scale", "3", "--fullscreen"},
                        kInfo, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->keysFile, "k.txt");
  EXPECT_EQ(o->traceFile, "t.txt");
  EXPECT_EQ(o->screenshotFile, "s.png");
  EXPECT_EQ(o->adapter, "cga");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->scale, 3);
  EXPECT_TRUE(o->fullscreen);
}

TEST(Options, DefaultsToTheFirstAdapter) {
  std::string error;
  // With no arguments, the first adapter in the list is the default.
  auto o = parseOptions({}, kInfo, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->adapter, "vga");
  EXPECT_FALSE(o->headless);
}

class BadOptions : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptions, AreRefused) {
  std::string error;
  EXPECT_FALSE(parseOptions(GetParam(), kInfo, error));
  EXPECT_FALSE(error.empty());
}

// Refused, in order: an unknown option, a bare argument, an adapter not in the list, a value
// missing at the end, a negative seed, a seed too large, a scale of 0, and a value given to a flag
// that takes none.
INSTANTIATE_TEST_SUITE_P(, BadOptions,
                         ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"file.txt"},
                                           std::vector<std::string>{"--adapter", "mda"},
                                           std::vector<std::string>{"--keys"},
                                           std::vector<std::string>{"--seed", "-1"},
                                           std::vector<std::string>{"--seed", "99999999999"},
                                           std::vector<std::string>{"--scale", "0"},
                                           std::vector<std::string>{"--headless=yes"}));

TEST(Options, UsageIsOneLineNamingTheAdapters) {
  std::string usage = usageLine(kInfo);
  EXPECT_EQ(usage.find('\n'), std::string::npos);
  EXPECT_NE(usage.find("vga|ega|cga"), std::string::npos);
}

TEST(Options, HelpNamesTheExitCodes) {
  std::string help = helpText(kInfo);
  // The platform's own exit codes 1 to 3 appear in the help even when the program lists none.
  EXPECT_NE(help.find("exit codes:\n  1 no window could be opened (no display: use --headless)\n"
                      "  2 a usage error\n  3 the key script ran out\n"),
            std::string::npos)
      << help;
}

// The program's own exit codes and the platform's, in numeric order.
TEST(Options, HelpListsTheExitCodesInNumericOrder) {
  ProgramInfo info = kInfo;
  // Given out of order, the program's codes 0, 4 and 5 are merged with the platform's 1, 2 and 3
  // into one ascending list.
  info.exitCodes = {{0, "the end"}, {5, "after the error screen"}, {4, "a file found nowhere"}};
  const std::string help = helpText(info);
  const std::string list = help.substr(help.find("exit codes:\n"));
  EXPECT_EQ(list,
            "exit codes:\n  0 the end\n  1 no window could be opened (no display: use --headless)\n"
            "  2 a usage error\n  3 the key script ran out\n  4 a file found nowhere\n  5 after the error screen\n");
}

// --lang names each language in words, and the default the same way.
TEST(Options, HelpNamesTheLanguages) {
  ProgramInfo info = kInfo;
  info.languages = {"it", "en"};
  const std::string help = helpText(info);
  // Each language code is followed by its name in words, and the first listed language is the
  // fallback the help names.
  EXPECT_NE(help.find("--lang LANG        the language of the texts: it (Italian), en (English)\n"
                      "                     (default: the environment's language when it is one of\n"
                      "                     them, else Italian)\n"),
            std::string::npos)
      << help;
}

// Where PrintScreen's pictures go, and the setting that moves them.
TEST(Options, HelpSaysWherePicturesGo) {
  const std::string help = helpText(kInfo);
  // The help names the default pictures folder and the screenshots setting, and never the current
  // folder.
  for (const char* part : {"zetstat-NNN.png in\n  ~/Pictures/zetstat, in your pictures folder", "screenshots = DIR"})
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  EXPECT_EQ(help.find("current folder"), std::string::npos) << help;
}

// --help says everything a user starting the program needs: the options with
// the adapters named once, the program's keys, where its files are, its own
// exit codes.
TEST(Options, HelpListsKeysFilesAndTheProgramsOwnExitCodes) {
  ProgramInfo info = kInfo;
  info.languages = {"it", "en"};
  info.keysHelp = "  F3 the end\n";
  info.filesHelp = "  STRINGHE.ZET here\n";
  info.exitCodes = {{5, "after the error screen"}};
  const std::string help = helpText(info);
  for (const char* part : {"--adapter NAME     the emulated display: vga (default), ega, cga\n",
                           "--lang LANG        the language of the texts: it (Italian), en (English)", "keys:\n  F3 the end\n",
                           "files:\n  STRINGHE.ZET here\n", "3 the key script ran out\n  5 after the error screen\n",
                           "Alt+Enter", "PrintScreen or Alt+S", "zetstat-NNN.png"})
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  ProgramInfo game = kInfo;
  game.adapters = {"default", "small"};
  // Adapter names are listed as given, and a program with no languages gets no --lang line.
  EXPECT_NE(helpText(game).find("the emulated display: default, small\n"), std::string::npos) << helpText(game);
  EXPECT_EQ(helpText(game).find("--lang"), std::string::npos);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

ProgramInfo WithLanguages() {
  ProgramInfo info = kInfo;
  info.languages = {"it", "en"};
  return info;
}

TEST(LanguageOption, PicksOneOfTheProgramsLanguages) {
  std::string error;
  // --lang accepts only one of the program's languages, and a refused value is quoted in the
  // error.
  auto o = parseOptions({"--lang", "en"}, WithLanguages(), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->language, "en");
  EXPECT_FALSE(parseOptions({"--lang", "de"}, WithLanguages(), error));
  EXPECT_NE(error.find("'de'"), std::string::npos) << error;
  // A program with one set of texts has no --lang.
  EXPECT_FALSE(parseOptions({"--lang", "en"}, kInfo, error));
}

struct EnvironmentCase {
  const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES and LANG all unset but LANG
  const char* expected;
};
void PrintTo(const EnvironmentCase& c, std::ostream* os) {
  *os << "LANG=\"" << c.language << "\" -> \"" << c.expected << '"';
}

class DefaultLanguageFromTheEnvironment : public ::testing::TestWithParam<EnvironmentCase> {
 protected:
  // Saves and then unsets all four variables the language may come from, so each case sees only
  // the LANG it sets. TearDown restores each saved value, or unsets the variable again.
  void SetUp() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(name);
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_P(DefaultLanguageFromTheEnvironment, IsEnglishOnlyForAnEnglishEnvironment) {
  // An empty language leaves LANG unset. Only "en", alone or followed by a region or encoding,
  // picks English. "eng", "C.UTF-8" and other languages fall back to the first of the program's
  // languages, and an empty list gives "".
  if (*GetParam().language) setenv("LANG", GetParam().language, 1);
  EXPECT_EQ(DefaultLanguage({"it", "en"}), GetParam().expected);
  EXPECT_EQ(DefaultLanguage({}), "");
}

INSTANTIATE_TEST_SUITE_P(, DefaultLanguageFromTheEnvironment,
                         ::testing::Values(EnvironmentCase{"", "it"}, EnvironmentCase{"C.UTF-8", "it"},
                                           EnvironmentCase{"en_GB.UTF-8", "en"}, EnvironmentCase{"en", "en"},
                                           EnvironmentCase{"it_IT.UTF-8", "it"}, EnvironmentCase{"de_DE", "it"},
                                           EnvironmentCase{"eng", "it"}),
                         [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST(DefaultLanguageFromTheEnvironmentOrder, LanguageComesBeforeLang) {
  const char* oldLanguage = std::getenv("LANGUAGE");
  std::string keep = oldLanguage ? oldLanguage : "";
  // LANGUAGE holds a colon-separated list, and its first entry, en, decides here. The old value is
  // restored by hand afterwards.
  setenv("LANGUAGE", "en:it", 1);
  EXPECT_EQ(DefaultLanguage({"it", "en"}), "en");
  if (oldLanguage) setenv("LANGUAGE", keep.c_str(), 1);
  else unsetenv("LANGUAGE");
}

TEST(UserData, FollowsXdgDataHomeElseHome) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string keep = xdg ? xdg : "";
  // An absolute XDG_DATA_HOME is used as given, with the program's name appended.
  setenv("XDG_DATA_HOME", "/tmp/d", 1);
  EXPECT_EQ(UserDataFolder("zetstat"), std::filesystem::path("/tmp/d/zetstat"));
  setenv("XDG_DATA_HOME", "relative", 1);  // not a data home
  if (std::getenv("HOME")) {
    // The relative value is ignored, and the folder falls back to .local/share under HOME. This
    // check is skipped when HOME is unset.
    EXPECT_EQ(UserDataFolder("zetstat"), std::filesystem::path(std::getenv("HOME")) / ".local/share/zetstat");
  }
  if (xdg) setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST(Options, HelpSaysWhatTheSeedSets) {
  EXPECT_NE(helpText(kInfo).find("--seed N           headless: the time of day the program reads (default 0)\n"),
            std::string::npos);
  ProgramInfo own = kInfo;
  // seedHelp replaces the default headless text describing what --seed sets, while the stated
  // default stays 0.
  own.seedHelp = "the count the program starts from";
  const std::string help = helpText(own);
  EXPECT_NE(help.find("--seed N           the count the program starts from (default 0)\n"), std::string::npos) << help;
  EXPECT_EQ(help.find("time of day"), std::string::npos);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(SoundOptions, VolumeFrom0To100AndMute) {
  std::string error;
  // 0 is a valid volume, and --mute is a separate flag.
  auto o = parseOptions({"--volume", "0", "--mute"}, kInfo, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->volume, 0);
  EXPECT_TRUE(o->mute);
  auto none = parseOptions({}, kInfo, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->volume.has_value()) << "no volume given: the remembered one, else the default";
  // Out-of-range, negative, non-numeric and empty values all give the same message.
  for (const char* bad : {"101", "-1", "loud", ""}) {
    EXPECT_FALSE(parseOptions({"--volume", bad}, kInfo, error)) << bad;
    EXPECT_EQ(error, "--volume needs a number from 0 to 100") << bad;
  }
}

}  // namespace
}  // namespace platform
