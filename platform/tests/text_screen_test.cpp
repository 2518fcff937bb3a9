/*
 * Tests of TextScreen: writing at the cursor in the colours set, clearing to the end of a line,
 * wrapping and scrolling inside a window, drawing cells with the 8x16 font, and tracing each
 * written run with its pixel position.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/font_data.h"
#include "platform/trace.h"

namespace platform {
namespace {

TEST(TextScreen, WritesAtTheCursorInTheColoursSet) {
  TextScreen t;
  t.textColor(15);
  t.textBackground(4);
  t.gotoXY(5, 2);
  t.write("OK");
  EXPECT_EQ(t.cell(5, 2).ch, 'O');
  // The attribute holds the background in its high nibble and the colour in its low one, so
  // background 4 and colour 15 give 0x4F.
  EXPECT_EQ(t.cell(6, 2).attr, 0x4F);
  EXPECT_EQ(t.whereX(), 7);
  EXPECT_EQ(t.cell(7, 2).ch, ' ');
}

TEST(TextScreen, ClrEolUsesTheBackgroundAndKeepsTheCursor) {
  TextScreen t;
  t.gotoXY(1, 2);
  t.write("0123456789");
  t.textBackground(0);
  t.gotoXY(5, 2);
  t.clrEol();
  EXPECT_EQ(t.cell(4, 2).ch, '3');
  EXPECT_EQ(t.cell(5, 2).ch, ' ');
  EXPECT_EQ(t.cell(80, 2).ch, ' ');
  EXPECT_EQ(t.whereX(), 5);
}

TEST(TextScreen, WindowWrapsAndScrolls) {
  TextScreen t;
  t.window(11, 3, 15, 4);  // five columns, two rows
  t.write("abcdefgh\r\nXY");
  // Eight characters in five columns wrap "fgh" onto the second row; then "\r\n" on the last row
  // scrolls the window up, so "fgh" ends on the top row and "XY" goes below it.
  EXPECT_EQ(t.cell(11, 3).ch, 'f');  // "abcde" scrolled out of the top row
  EXPECT_EQ(t.cell(11, 4).ch, 'X');
  EXPECT_EQ(t.cell(10, 3).ch, ' ');  // nothing outside the window
  // whereY counts rows from the window's top, not from the screen's.
  EXPECT_EQ(t.whereY(), 2);
}

TEST(TextScreen, RendersCellsWithThe8x16Font) {
  TextScreen t;
  t.textColor(11);
  t.gotoXY(2, 1);
  t.write("A");
  Framebuffer f;
  t.render(f);
  ASSERT_EQ(f.width(), 640);
  ASSERT_EQ(f.height(), 400);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(f.at(8 + x, y), (fontdata::kBitmap8x16[uint8_t('A')][y] & (0x80 >> x)) ? 11 : 0);
}

TEST(TextScreen, TracesEachWrittenRunAtItsPixelPosition) {
  std::string path = ::testing::TempDir() + "text_trace.txt";
  {
    Trace trace;
    ASSERT_TRUE(trace.open(path));
    TextScreen t(&trace);
    t.textColor(11);
    t.gotoXY(6, 7);
    t.write("Componente");
    t.gotoXY(31, 3);
    t.textColor(15);
    t.write("Errore \x8A \"grave\"");
  }
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  // Cell (6,7) becomes pixel (40,96), since each cell is 8 by 16 pixels counted from 0; byte 0x8A
  // is written as UTF-8 "è", and quotes are escaped.
  EXPECT_EQ(s.str(), "text 40 96 11 \"Componente\"\ntext 240 32 15 \"Errore è \\\"grave\\\"\"\n");
}

}  // namespace
}  // namespace platform
