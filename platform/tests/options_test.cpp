#include "platform/options.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace platform {
namespace {

const ProgramInfo kInfo{"zetstat", "1.0", "statistics", {"vga", "ega", "cga"}, 0, true, {}};

TEST(Options, ReadsEveryOption) {
  std::string error;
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

TEST(Options, HelpSaysWhatTheSeedSets) {
  EXPECT_NE(helpText(kInfo).find("--seed N           headless: the time of day the program reads (default 0)\n"),
            std::string::npos);
  ProgramInfo own = kInfo;
  own.seedHelp = "the count the program starts from";
  const std::string help = helpText(own);
  EXPECT_NE(help.find("--seed N           the count the program starts from (default 0)\n"), std::string::npos) << help;
  EXPECT_EQ(help.find("time of day"), std::string::npos);
}

}  // namespace
}  // namespace platform
