// The 80 x 25 colour text screen of the PC: a character and an attribute per
// cell, a cursor, an output window, and the colour of the next characters.
// Coordinates are 1-based and, like the cursor, relative to the window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/framebuffer.h"

namespace platform {

class Trace;

class TextScreen {
 public:
  static constexpr int kColumns = 80, kRows = 25;
  static constexpr int kCellWidth = 8, kCellHeight = 16;
  static constexpr int kPixelWidth = kColumns * kCellWidth, kPixelHeight = kRows * kCellHeight;

  struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
  };

  explicit TextScreen(Trace* trace = nullptr) : trace_(trace) { reset(); }

  // Back to the state after a mode set: blank, light grey on black, full window.
  void reset();

  void window(int x1, int y1, int x2, int y2);
  void gotoXY(int x, int y);
  int whereX() const { return cursorX_ - winX1_ + 1; }
  int whereY() const { return cursorY_ - winY1_ + 1; }
  void textColor(int colour) { attr_ = uint8_t((attr_ & 0xF0) | (colour & 0x0F)); }
  void textBackground(int colour) { attr_ = uint8_t((attr_ & 0x0F) | ((colour & 0x07) << 4)); }
  uint8_t attribute() const { return attr_; }

  void clrScr();
  void clrEol();
  // Writes PC characters at the cursor; CR, LF, BS and BEL act as on a terminal,
  // the window scrolls at its bottom.
  void write(std::string_view pcText);
  void writeLine(std::string_view pcText);

  const Cell& cell(int column, int row) const { return cells_[size_t(row - 1) * kColumns + (column - 1)]; }
  // Draws the screen with the 8 x 16 font into a 640 x 400 picture.
  void render(Framebuffer& frame) const;
  uint64_t version() const { return version_; }

 private:
  Cell& at(int x, int y) { return cells_[size_t(y) * kColumns + x]; }
  void newLine();
  void scrollUp();

  Trace* trace_;
  std::array<Cell, kColumns * kRows> cells_;
  int winX1_ = 0, winY1_ = 0, winX2_ = kColumns - 1, winY2_ = kRows - 1;  // 0-based, inclusive
  int cursorX_ = 0, cursorY_ = 0;                                        // 0-based, absolute
  uint8_t attr_ = 0x07;
  uint64_t version_ = 0;
};

}  // namespace platform
