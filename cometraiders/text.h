// Text in the graphics mode, written as the BIOS teletype does: 8 x 8 cells of
// the PC font, 80 columns and 25 rows; carriage return, line feed and backspace
// act as on a terminal, and a line feed on the last row scrolls the screen.
// A text record holds a colour, a text row and column, and the characters up
// to a 00h byte.
#pragma once

#include <cstdint>
#include <string_view>

#include "cometraiders/raiders.h"

namespace cometraiders {

struct TextRecord {
  uint8_t colour;
  uint8_t row;
  uint8_t column;
  std::string_view text;  // PC characters; a 00h ends the record early
};

extern const TextRecord kTitleRecord;
extern const TextRecord kCongratulationRecord;
extern const TextRecord kBonusRecord;

// The three initials of the high score, at text row 1, column 76.
TextRecord InitialsRecord(const Raiders& g);

void SetCursor(Raiders& g, uint8_t row, uint8_t column);
// Writes one character at the cursor and moves it on.
void Teletype(Raiders& g, uint8_t character, uint8_t colour);

void PrintTextRecord(Raiders& g, const TextRecord& record);
// Writes the record again with every character above 20h as a blank.
void EraseTextRecord(Raiders& g, const TextRecord& record);

}  // namespace cometraiders
