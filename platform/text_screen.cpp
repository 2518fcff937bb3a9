/*
 * TextScreen keeps a grid of character cells, each with its own colour attribute, plus a window
 * and a cursor inside that window. write puts characters at the cursor, wraps and scrolls within
 * the window, and reports each run written on one row to an optional trace. render draws every
 * cell into a framebuffer using the 8x16 font. Callers pass 1-based, window-relative coordinates,
 * while the class stores 0-based absolute ones. version_ goes up whenever cells change.
 */
#include "platform/text_screen.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/font_data.h"
#include "platform/trace.h"

namespace platform {

void TextScreen::reset() {
  cells_.fill(Cell{});
  window(1, 1, kColumns, kRows);
  attr_ = 0x07;
  ++version_;
}

void TextScreen::window(int x1, int y1, int x2, int y2) {
  // A window that is out of bounds or inverted is ignored, and the old window and cursor stay.
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  winX1_ = x1 - 1;
  winY1_ = y1 - 1;
  winX2_ = x2 - 1;
  winY2_ = y2 - 1;
  cursorX_ = winX1_;
  cursorY_ = winY1_;
}

void TextScreen::gotoXY(int x, int y) {
  // In the full screen, gotoXY(5,2) gives cell (4,1); a position outside the window is ignored.
  int ax = winX1_ + x - 1, ay = winY1_ + y - 1;
  if (x < 1 || y < 1 || ax > winX2_ || ay > winY2_) return;
  cursorX_ = ax;
  cursorY_ = ay;
}

void TextScreen::clrScr() {
  for (int y = winY1_; y <= winY2_; ++y)
    for (int x = winX1_; x <= winX2_; ++x) at(x, y) = Cell{' ', attr_};
  cursorX_ = winX1_;
  cursorY_ = winY1_;
  ++version_;
}

void TextScreen::clrEol() {
  for (int x = cursorX_; x <= winX2_; ++x) at(x, cursorY_) = Cell{' ', attr_};
  ++version_;
}

void TextScreen::scrollUp() {
  for (int y = winY1_; y < winY2_; ++y)
    for (int x = winX1_; x <= winX2_; ++x) at(x, y) = at(x, y + 1);
  for (int x = winX1_; x <= winX2_; ++x) at(x, winY2_) = Cell{' ', attr_};
}

void TextScreen::newLine() {
  cursorX_ = winX1_;
  // On the last row the window scrolls up and the cursor stays on that row.
  if (cursorY_ < winY2_) ++cursorY_;
  else scrollUp();
}

void TextScreen::write(std::string_view pcText) {
  // Each run of characters written on one row is one trace line.
  std::string run;
  int runX = cursorX_, runY = cursorY_;
  auto flush = [&] {
    // Empty runs are not traced, so two control characters in a row write no empty line.
    if (!run.empty() && trace_)
      trace_->text(runX * kCellWidth, runY * kCellHeight, attr_ & 0x0F, cp437ToUtf8(run));
    run.clear();
    runX = cursorX_;
    runY = cursorY_;
  };
  for (char c : pcText) {
    switch (uint8_t(c)) {
      // The run is flushed before the cursor moves, so it keeps its old position; runX is then set
      // again because flush took the column from before the move.
      case '\r': flush(); cursorX_ = winX1_; runX = cursorX_; break;
      case '\n':
        flush();
        if (cursorY_ < winY2_) ++cursorY_;
        else scrollUp();
        // A line feed keeps the column; only runY needs to follow the new row.
        runY = cursorY_;
        break;
      // Byte 8 moves the cursor left, never past the window's edge, and erases nothing.
      case 8: flush(); if (cursorX_ > winX1_) --cursorX_; runX = cursorX_; break;
      // Byte 7 is dropped, and nothing is written or traced for it.
      case 7: break;
      default:
        at(cursorX_, cursorY_) = Cell{uint8_t(c), attr_};
        run += c;
        // Passing the right edge ends the run on this row and continues on the next row, scrolling
        // if needed.
        if (++cursorX_ > winX2_) {
          flush();
          newLine();
          runX = cursorX_;
          runY = cursorY_;
        }
    }
  }
  // Traces whatever is left of the last run.
  flush();
  ++version_;
}

void TextScreen::writeLine(std::string_view pcText) {
  write(pcText);
  write("\r\n");
}

void TextScreen::render(Framebuffer& frame) const {
  // The frame is resized only when its size differs from 640 by 400.
  if (frame.width() != kPixelWidth || frame.height() != kPixelHeight) frame.resize(kPixelWidth, kPixelHeight);
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Cell& c = cells_[size_t(row) * kColumns + col];
      // Only three bits give the background, so the attribute's top bit has no effect on the
      // drawing.
      uint8_t fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
      const uint8_t* glyph = fontdata::kBitmap8x16[c.ch];
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t* px = frame.row(row * kCellHeight + y) + col * kCellWidth;
        for (int x = 0; x < kCellWidth; ++x) px[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

}  // namespace platform
