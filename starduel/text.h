// Texts on the duel screen: strings of glyph codes XOR-drawn at a pen that
// moves 10 pixels a character and 16 pixels a line. Every text drawn is
// written to the trace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "starduel/game.h"

namespace starduel {

struct Pen {
  int x = 0, y = 0;
};

// XORs the string of glyph codes at pen (x, y), the centre of the first
// character cell; returns the pen after it. 0Dh sets x to 10, 0Ah moves down
// 16, 1Fh is a half blank, 00h ends the string.
Pen DrawText(Game& g, int x, int y, std::string_view codes);
// The number in decimal, without leading zeros.
Pen DrawDecimal(Game& g, int x, int y, uint16_t value);

// A string of glyph codes from UTF-8 text in which the double-line box
// characters stand for their glyphs and '½' for the half blank.
std::string GlyphText(std::string_view utf8);
// The UTF-8 text a glyph code is traced as.
std::string TraceCharacter(uint8_t code);

}  // namespace starduel
