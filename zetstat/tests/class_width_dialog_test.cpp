// The class-width dialog driven by keys: the width proposed, typed widths
// accepted or refused with their messages, and the ways out.
#include <gtest/gtest.h>

#include <string>

#include "analysis_fixture.h"
#include "zetstat/analysis/class_building.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/messages.h"

namespace zetstat {
namespace {

using testing::AnalysisScreen;
using testing::Catalogue;
using testing::HasText;
using testing::SetSample;

struct WidthCase {
  const char* name;
  std::vector<std::string> values;
  const char* keys;
  Exit exit;
  int classes;                         // classCount after the grouping
  double firstLower, lastUpper;        // its bounds
  std::vector<const char*> messages;   // shown on the way, in this order
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class WidthDialog : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthDialog, GroupsWithTheWidthChosen) {
  const WidthCase& c = GetParam();
  AnalysisScreen s("vga", c.keys);
  SetSample(1, c.values);
  Data.classCount = 0;
  Exit exit = Exit::Done;
  ASSERT_FALSE(s.endsProgram([&] { exit = BuildClasses("1"); })) << "keys left over or missing";
  EXPECT_EQ(exit, c.exit);
  EXPECT_EQ(Data.classCount, c.classes);
  if (c.classes > 0) {
    EXPECT_NEAR(Data.groupLower[1], c.firstLower, 1e-9);
    EXPECT_NEAR(Data.groupUpper[c.classes], c.lastUpper, 1e-9);
  }
  const std::string t = s.trace();
  size_t at = 0;
  for (const char* id : c.messages) {
    at = t.find("\"" + Catalogue(id) + "\"", at);
    EXPECT_NE(at, std::string::npos) << id << "\n" << t;
  }
  for (const char* id : {"ZETE020", "ZETE037", "ZETE041", "ZETE080"}) {
    const std::string quoted = "\"" + Catalogue(id) + "\"";
    size_t n = 0;
    for (size_t p = t.find(quoted); p != std::string::npos; p = t.find(quoted, p + 1)) ++n;
    size_t expected = 0;
    for (const char* m : c.messages) expected += std::string(m) == id;
    EXPECT_EQ(n, expected) << id << " shown so often";
  }
  EXPECT_EQ(HelpContext, 1) << "the class dialogue shares the main screen's help";
}

INSTANTIATE_TEST_SUITE_P(
    , WidthDialog,
    ::testing::Values(
        // the proposal, trunc(22 / 12) + 1 = 2, taken with Enter
        WidthCase{"ProposalTaken", {"3", "7", "7", "12", "25"}, "Enter", Exit::Done, 12, 2, 26, {}},
        // typing replaces the first cell of the proposal "2.00"
        WidthCase{"TypedWidth", {"3", "7", "7", "12", "25"}, "\"5\" Enter", Exit::Done, 6, 0, 30, {}},
        WidthCase{"TypedFraction", {"0", "1"}, "\"0.5\" Enter", Exit::Done, 3, 0, 1.5, {}},
        // 26 classes are refused like any width that is too small; then 2 is taken
        WidthCase{"TwentySixClasses", {"0", "25"}, "\"1\" Enter \"2\" Enter", Exit::Done, 13, 0, 26, {"ZETE037"}},
        // 25 classes and the extra one: refused too
        WidthCase{"ExtraClassMakes26", {"0.5", "25"}, "\"1\" Enter \"3\" Enter", Exit::Done, 9, 0, 27, {"ZETE037"}},
        WidthCase{"TwentyFiveClasses", {"1", "25"}, "\"1\" Enter", Exit::Done, 25, 1, 26, {}},
        WidthCase{"ZeroWidth", {"0", "10"}, "\"0\" Enter \"4\" Enter", Exit::Done, 3, 0, 12, {"ZETE041"}},
        // a text that is not a number: ZETE080, then Enter alone keeps the dialog open silently
        WidthCase{"NotANumber", {"0", "10"}, "Space \"x\" Enter Enter \"5\" Backspace \"5\" Enter", Exit::Done, 3, 0, 15, {"ZETE080"}},
        // a negative width counts by its magnitude
        WidthCase{"NegativeWidth", {"0", "10"}, "Space \"-2\" Backspace \"2\" Enter", Exit::Done, 6, 0, 12, {}},
        WidthCase{"InvalidKey", {"0", "10"}, "a F5 Enter", Exit::Done, 11, 0, 11, {"ZETE020", "ZETE020"}},
        WidthCase{"Esc", {"0", "10"}, "Esc", Exit::Esc, 0, 0, 0, {}},
        WidthCase{"EscAfterARefusal", {"0", "10"}, "\"0\" Enter Esc", Exit::Esc, 0, 0, 0, {"ZETE041"}},
        WidthCase{"F3", {"0", "10"}, "F3", Exit::F3, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidthDialogScreen, ShowsTheProposalAndPutsBackWhatWasUnderIt) {
  AnalysisScreen s("vga", "Esc");
  SetSample(1, {"0", "1500"});
  const int x1 = 4 * 8, y1 = 13 * 19 + 5, x2 = (16 + 8) * 8 + 7, y2 = 16 * 19 + 5;
  const int before = s.machine().lit(x1, y1, x2, y2);
  BuildClasses("1");
  const std::string t = s.trace();
  // trunc(1500 / 12) + 1 = 126, shown with two decimals from field column 13, row 16 (y 280 on VGA)
  EXPECT_NE(t.find("text 91 280 15 \"1\"\ntext 98 280 15 \"2\"\ntext 105 280 15 \"6\"\ntext 112 280 15 \".\"\n"
                   "text 119 280 15 \"0\"\ntext 126 280 15 \"0\"\ntext 91 280 15 \"_\""),
            std::string::npos)
      << t;
  EXPECT_TRUE(HasText(t, Catalogue("ZETS036")));
  EXPECT_EQ(s.machine().lit(x1, y1, x2, y2), before) << "Esc restores the pixels under the dialog";
}

TEST(WidthDialogScreen, F1OpensTheMainScreensHelpTopic) {
  AnalysisScreen s("vga", "F1 F3 Enter");
  SetSample(1, {"1", "2"});
  EXPECT_EQ(BuildClasses("1"), Exit::Done);
  EXPECT_EQ(Data.classCount, 2);
}

}  // namespace
}  // namespace zetstat
