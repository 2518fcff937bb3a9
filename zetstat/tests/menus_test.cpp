// The menu chooser and the input field, driven by key scripts on a headless
// machine with the delivered catalogues in the current folder.
#include <gtest/gtest.h>

#include "screen_fixture.h"
#include "test_folder.h"
#include "zetstat/data/data_set.h"
#include "zetstat/dialogs/menus.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"

namespace zetstat {
namespace {

// The screen as the main screen leaves it: message line (38) and work area defined.
void OpenMainScreen() {
  LoadProfile();
  InitScreen();
  ClearDataSet();
  OpenArea(WindowSlot::MessageLine, MessageLineRect(), WorldSlot::Lines, kTextLineWorld);
}

struct FieldCase {
  const char* keys;
  const char* oldText;
  char lead;
  int width;
  const char* result;
  Exit exit;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << '"' << c.oldText << "\" then " << c.keys; }

class EditFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditFieldCases, ReturnsTheEditedText) {
  testing::TestFolder folder;
  folder.copyDelivered();
  ScreenFixture f("vga", GetParam().keys);
  OpenMainScreen();
  Text<80> text = GetParam().oldText;
  const Exit exit = EditField(16, 3, GetParam().width, text, GetParam().lead);
  EXPECT_EQ(text.str(), GetParam().result);
  EXPECT_EQ(exit, GetParam().exit);
}

INSTANTIATE_TEST_SUITE_P(
    , EditFieldCases,
    ::testing::Values(FieldCase{"Enter", "12.5", '7', 6, "72.5", Exit::Done},    // the lead replaces the first character
                      FieldCase{"Backspace Enter", "12.5", '7', 6, "", Exit::Done},  // from position 1: clears 1 and 0
                      FieldCase{"\"34\" Tab", "", '1', 6, "134", Exit::Done},
                      FieldCase{"\"9\" Esc", "", '5', 6, "59", Exit::Esc},       // Esc keeps the text
                      FieldCase{"\"ab\" Enter", "", 'x', 1, "b", Exit::Done},     // width 1: typing overwrites in place
                      FieldCase{"Right Right \"z\" Enter", "", 'q', 6, "q  z", Exit::Done},  // Right beyond the text
                      FieldCase{"Left Left \"5\" Enter", "", '4', 6, "5", Exit::Done},    // Left stops at position 0
                      FieldCase{"\"abcdef\" Enter", "", '1', 3, "1af", Exit::Done},       // the last cell takes the rest
                      FieldCase{"F5 Up Enter", "", '8', 6, "8", Exit::Done}));             // other extended keys are ignored

struct MenuCase {
  const char* keys;
  int n;
  int16_t choice;
  Exit exit;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.keys << " among " << c.n; }

class Chooser : public ::testing::TestWithParam<MenuCase> {};

MenuItems& Items() {
  static MenuItems items;
  for (int i = 1; i <= 10; ++i) items[i] = "Voce " + std::to_string(i);
  return items;
}

TEST_P(Chooser, MovesTheMarkerWithWrapAround) {
  testing::TestFolder folder;
  folder.copyDelivered();
  ScreenFixture f("vga", GetParam().keys);
  OpenMainScreen();
  OpenArea(WindowSlot::AnalysisMenu, {2, 100, 20, 100 + 30 * GetParam().n}, WorldSlot::Menu,
           MenuWorld(57, GetParam().n));
  const MenuChoice choice = ChooseFromMenu(Items(), GetParam().n, 57, WindowSlot::AnalysisMenu, "SA");
  EXPECT_EQ(choice.exit, GetParam().exit);
  EXPECT_EQ(choice.item, GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(, Chooser,
                         ::testing::Values(MenuCase{"Enter", 3, 1, Exit::Done},
                                           MenuCase{"Down Down Enter", 3, 3, Exit::Done},
                                           MenuCase{"Down Down Down Enter", 3, 1, Exit::Done},  // last wraps to first
                                           MenuCase{"Up Enter", 3, 3, Exit::Done},              // first wraps to last
                                           MenuCase{"Up Down Up Enter", 1, 1, Exit::Done},      // one item stays
                                           MenuCase{"Down x F5 Enter", 2, 2, Exit::Done},       // rejected keys change nothing
                                           MenuCase{"Down F1 PgDn F3 Enter", 3, 2, Exit::Done},  // help keeps the selection
                                           MenuCase{"Down Esc", 3, 0, Exit::Esc},
                                           MenuCase{"F3", 3, 0, Exit::F3}));

TEST(ChooserWindow, EscClearsTheMenuAndEnterLeavesIt) {
  testing::TestFolder folder;
  folder.copyDelivered();
  for (const char* key : {"Enter", "Esc"}) {
    ScreenFixture f("vga", key);
    OpenMainScreen();
    OpenArea(WindowSlot::AnalysisMenu, {2, 100, 20, 160}, WorldSlot::Menu, MenuWorld(57, 2));
    ChooseFromMenu(Items(), 2, 57, WindowSlot::AnalysisMenu, "SA");
    int inside = f.lit(16, 100, 167, 160);
    if (std::string(key) == "Enter") EXPECT_GT(inside, 100) << "items, marker and frame stay";
    else EXPECT_EQ(inside, 0);
  }
}

TEST(RejectKey, BeepsAndShowsTheInvalidKeyMessageInRed) {
  testing::TestFolder folder;
  folder.copyDelivered();
  ScreenFixture f("ega");
  std::string trace = ::testing::TempDir() + "reject_trace.txt";
  ASSERT_TRUE(f.machine->trace().open(trace));
  OpenMainScreen();
  RejectKey();
  EXPECT_EQ(Screen.drawColor, 15);
  EXPECT_EQ(Screen.currentWindowSlot, 38);
  f.machine->trace().flush();
  std::string text = testing::ReadText(trace);
  EXPECT_EQ(text.rfind("tone 3000 250\ntext ", 0), 0u) << text;
  EXPECT_NE(text.find(" 12 \""), std::string::npos) << text;
}

}  // namespace
}  // namespace zetstat

namespace zetstat {
namespace {

// A controller works every screen: the arrows, Enter, Esc and the function
// keys the program uses.
TEST(Controller, ReachesEveryKeyTheProgramUses) {
  const platform::PadBindings& pads = ZetstatProgramInfo().padBindings;
  EXPECT_EQ(platform::padBindingProblems(pads), "");
  std::string keys;
  for (const platform::PadBinding& b : pads) keys += b.key + " ";
  for (const char* key : {"Up", "Down", "Left", "Right", "Enter", "Esc", "F1", "F3", "F10", "PgUp", "PgDn"})
    EXPECT_NE(keys.find(std::string(key) + " "), std::string::npos) << key;
}

}  // namespace
}  // namespace zetstat
