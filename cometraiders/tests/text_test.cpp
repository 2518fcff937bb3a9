// Text records written as the BIOS teletype writes them in the graphics mode.
#include <gtest/gtest.h>

#include "cometraiders/text.h"
#include "platform/font_data.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;
using testing::TitleRecordTrace;

// True when the 8 x 8 cell at a text row and column shows this character.
bool CellShows(const VideoMemory& v, int row, int column, uint8_t ch) {
  for (int i = 0; i < 8; ++i)
    if (v[ScreenAddress(row * 8 + i, column)] != platform::fontdata::kBitmap8x8[ch][i]) return false;
  return true;
}

TEST(TextRecord, LineBreaksActAsOnATerminal) {
  Bench b("", true);
  Raiders& g = *b.g;
  const TextRecord record{3, 5, 70, "ab\r\ncd\bX\n\ny"};
  PrintTextRecord(g, record);
  EXPECT_TRUE(CellShows(g.video, 5, 70, 'a'));
  EXPECT_TRUE(CellShows(g.video, 5, 71, 'b'));
  EXPECT_TRUE(CellShows(g.video, 6, 0, 'c'));
  EXPECT_TRUE(CellShows(g.video, 6, 1, 'X'));  // the backspace stepped back over 'd'
  EXPECT_TRUE(CellShows(g.video, 8, 2, 'y'));  // line feeds keep the column
  EXPECT_EQ(b.Trace(), (std::vector<std::string>{"text 560 40 3 \"ab\"", "text 0 48 3 \"cd\"",
                                                 "text 8 48 3 \"X\"", "text 16 64 3 \"y\""}));
}

TEST(TextRecord, EraseWritesBlanksButKeepsTheLineBreaks) {
  Bench b;
  Raiders& g = *b.g;
  const TextRecord record{3, 2, 0, "Hi there\r\nyou"};
  PrintTextRecord(g, record);
  EraseTextRecord(g, record);
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(g.video[ScreenAddress(y, x)], 0) << y << "," << x;
  EXPECT_EQ(g.cursor.row, 3);
  EXPECT_EQ(g.cursor.column, 3);
}

TEST(TextRecord, EndsAtAZeroByte) {
  Bench b;
  Raiders& g = *b.g;
  const char text[] = {'A', 0, 'B'};
  PrintTextRecord(g, {3, 1, 76, {text, 3}});
  EXPECT_TRUE(CellShows(g.video, 1, 76, 'A'));
  EXPECT_TRUE(CellShows(g.video, 1, 77, 0));  // blank: nothing written
  EXPECT_EQ(g.cursor.column, 77);
}

TEST(Teletype, WrapsAtTheLastColumnAndScrollsAtTheLastRow) {
  Bench b;
  Raiders& g = *b.g;
  SetCursor(g, 24, 79);
  g.video[ScreenAddress(8 * 24 - 1, 5)] = 0x81;  // the last pixel row of text row 23
  Teletype(g, 'Z', 3);  // the last cell; the cursor wraps and the screen scrolls
  EXPECT_EQ(g.cursor.row, 24);
  EXPECT_EQ(g.cursor.column, 0);
  EXPECT_TRUE(CellShows(g.video, 23, 79, 'Z'));
  EXPECT_EQ(g.video[ScreenAddress(8 * 23 - 1, 5)], 0x81);  // moved up one text row
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g.video[ScreenAddress(8 * 24 + i, 79)], 0);
}

TEST(Teletype, WritesAnyCharacterIncludingZero) {
  Bench b;
  Raiders& g = *b.g;
  SetCursor(g, 1, 76);
  Teletype(g, 'W', 3);
  Teletype(g, 0, 3);
  Teletype(g, 0x03, 3);
  EXPECT_TRUE(CellShows(g.video, 1, 76, 'W'));
  EXPECT_TRUE(CellShows(g.video, 1, 78, 0x03));
  EXPECT_EQ(g.cursor.column, 79);
}

TEST(TitleRecord, PutsEveryLineOnItsTextRow) {
  Bench b("", true);
  Raiders& g = *b.g;
  PrintTextRecord(g, kTitleRecord);
  EXPECT_EQ(b.Trace(), TitleRecordTrace());
  EXPECT_TRUE(CellShows(g.video, 6, 21, 'C'));
  EXPECT_TRUE(CellShows(g.video, 22, 22, 'E'));
}

}  // namespace
}  // namespace cometraiders
