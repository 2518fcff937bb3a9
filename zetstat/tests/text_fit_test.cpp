// The stroked font as the screens use it: letters stay inside the rows their
// window clears, and the signs that tell keys from their meanings ("=", ":",
// "-") stay recognisable at every adapter's sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zetstat/dialogs/menus.h"
#include "zetstat/resources/profile.h"
#include "zetstat/tests/screen_fixture.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/text_fit.h"

namespace zetstat {
namespace {

// The lit rows and the widest run of one character drawn alone.
struct Ink {
  std::vector<int> rows;  // rows holding ink, top to bottom
  int widest = 0;         // the widest horizontal run on any row
  int groups() const {    // runs of rows parted by blank rows
    int n = 0;
    for (size_t i = 0; i < rows.size(); ++i) n += i == 0 || rows[i] != rows[i - 1] + 1;
    return n;
  }
};

Ink InkOf(const ScreenFixture& f, int x1, int y1, int x2, int y2) {
  Ink ink;
  for (int y = y1; y <= y2; ++y) {
    int run = 0;
    bool any = false;
    for (int x = x1; x <= x2; ++x) {
      run = f.pixel(x, y) ? run + 1 : 0;
      ink.widest = std::max(ink.widest, run);
      any = any || run > 0;
    }
    if (any) ink.rows.push_back(y);
  }
  return ink;
}

// The windows of the main screen whose texts are smallest: the key line,
// the message line, strip 1.
struct Place {
  const char* name;
  WindowSlot window;
  int firstRow(int lh) const {
    return window == WindowSlot::KeyLine ? 23 * lh + 1 : window == WindowSlot::MessageLine ? 2 * lh - 3 : 3 * lh;
  }
  int lastRow(int lh, int maxY) const {
    return window == WindowSlot::KeyLine ? maxY : window == WindowSlot::MessageLine ? 3 * lh : 4 * lh;
  }
};
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class Signs : public ::testing::TestWithParam<std::tuple<std::string, Place>> {
 protected:
  // Draws `text` as a key-line label would stand in the place, returns its ink.
  Ink Draw(const std::string& text) {
    const auto& [adapter, place] = GetParam();
    fixture = std::make_unique<ScreenFixture>(adapter);
    GraphicsSetting = 0;
    InitScreen();
    ComputeScreenMetrics();
    top = place.firstRow(Screen.lineHeight);
    bottom = place.lastRow(Screen.lineHeight, Screen.maxY);
    OpenArea(place.window, {0, top, Screen.maxColumn, bottom}, WorldSlot::Lines, {0, 0, 240, 3});
    SetDrawColor(15);
    DrawWorldText(4, 0.1, text, kFontSmall, kHorizontal, 4, 2);
    return InkOf(*fixture, 0, 0, Screen.maxX, Screen.maxY);
  }
  std::unique_ptr<ScreenFixture> fixture;
  int top = 0, bottom = 0;
};

TEST_P(Signs, EqualsHasTwoBarsWithABlankRowBetween) {
  Ink ink = Draw("=");
  EXPECT_EQ(ink.groups(), 2);
  EXPECT_GE(ink.widest, 3);
}

TEST_P(Signs, ColonHasTwoDotsNarrowerThanABar) {
  Ink colon = Draw(":");
  EXPECT_EQ(colon.groups(), 2);
  Ink equals = Draw("=");
  EXPECT_LT(colon.widest, equals.widest);
}

TEST_P(Signs, DashIsOneBar) {
  Ink ink = Draw("-");
  EXPECT_EQ(ink.groups(), 1);
  EXPECT_GE(ink.widest, 3);
}

// Accents above, descenders below: every letter stays off the window's edge
// rows, which neighbouring windows clear.
TEST_P(Signs, TallestLettersStayInsideTheRowsTheirWindowClears) {
  Ink ink = Draw("\x90\x8F\x85jgpy|/");  // É Å à and the deepest descenders
  ASSERT_FALSE(ink.rows.empty());
  EXPECT_GT(ink.rows.front(), top);
  EXPECT_LT(ink.rows.back(), bottom);
}

std::string SignsName(const ::testing::TestParamInfo<Signs::ParamType>& info) {
  return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, Signs,
                         ::testing::Combine(::testing::Values("vga", "ega", "cga", "hercules"),
                                            ::testing::Values(Place{"KeyLine", WindowSlot::KeyLine},
                                                              Place{"MessageLine", WindowSlot::MessageLine},
                                                              Place{"Strip", WindowSlot::UpperStrip})),
                         SignsName);

// Typed values: a character in its cell stays in its strip's rows, and a wide
// letter stays in its 7-pixel cell.
class Cells : public ::testing::TestWithParam<const char*> {};

TEST_P(Cells, StayInTheirStripAndTheirCell) {
  ScreenFixture f(GetParam());
  GraphicsSetting = 0;
  InitScreen();
  ComputeScreenMetrics();
  SetDrawColor(15);
  for (int row : {4, 5}) {
    const CellRows rows = FieldCellRows(row);
    EXPECT_GT(rows.top, (row - 1) * Screen.lineHeight) << "row " << row;
    EXPECT_LT(rows.bottom, row * Screen.lineHeight) << "row " << row;
    for (char c : std::string("mWgp/_0")) {
      ClearScreen();
      DrawFieldChar(20, row, c);
      Ink ink = InkOf(f, 0, 0, Screen.maxX, Screen.maxY);
      ASSERT_FALSE(ink.rows.empty()) << c;
      EXPECT_GE(ink.rows.front(), rows.top) << c << " row " << row;
      EXPECT_LE(ink.rows.back(), rows.bottom) << c << " row " << row;
      EXPECT_EQ(InkOf(f, 0, 0, 20 * 7 - 1, Screen.maxY).rows.size(), 0u) << c << " reaches the cell on its left";
      EXPECT_EQ(InkOf(f, 21 * 7, 0, Screen.maxX, Screen.maxY).rows.size(), 0u) << c << " reaches the cell on its right";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAdapter, Cells, ::testing::Values("vga", "ega", "cga", "hercules"));

}  // namespace
}  // namespace zetstat
