// The two value strips of the main screen, between the message line and the
// work area: the upper strip (row 4) holds sample 1 or the class values, the
// lower one (row 5) sample 2 or the frequencies. A value takes a place of 7 character
// cells of 7 pixels; characters are drawn one to a cell, at the field rows of
// the input field, so that typed and drawn values line up.
//
// The input field clears cells taller than one strip, so the strips are
// always redrawn together: the band under both is cleared and each strip drawn
// as described.
#pragma once

#include <cstdint>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

inline constexpr int kPlaceColumns = 7;  // cells of one value place
inline constexpr int kValueLength = 6;   // characters of a value
inline constexpr int kUpperRow = 4, kLowerRow = 5;
// Samples: 11 places from column 16 (the last at 86).
inline constexpr int kSampleColumn = 16, kSamplePlaces = 11;
// Distributions: 9 places from column 27 (the last at 83).
inline constexpr int kClassColumn = 27, kClassPlaces = 9;

// FieldScale from the screen height: 2 on screens of 400 lines or more, else 1.
void SetTextScale();
// Draws `text` one character a cell from cell `column` on field row `row`.
void DrawCells(int column, int row, std::string_view text);
// The same on strip row 4 or 5. Values stand level with the strip's label, at
// the top of its window: the input field's row begins a little higher, inside
// the message line on some screens, where clearing a message would cut them.
void DrawStripCells(int column, int row, std::string_view text);
// The first place a strip of `places` shows while the cursor is at place
// `cursor`: 1 while the cursor is within the strip, else the cursor is last.
int FirstShown(int cursor, int places);

enum class StripLabel { None, Sample1, Sample2, Classes, Frequencies };

// What one strip shows: its label (None: the strip is empty) and
// values[first..last].
struct StripShown {
  StripLabel label = StripLabel::None;
  const Text<6>* values = nullptr;
  int first = 1, last = 0;
};

// Clears both strips and draws them, their values in places from `column`.
void DrawStrips(const StripShown& upper, const StripShown& lower, int column);
// Both strips cleared.
void ClearStrips();
// The strips as the data set holds them: each sample with its first eleven
// values, or the distribution with its first nine classes; empty strips cleared.
void DrawDataSetStrips();
// The values of sample 1 or 2 in the list of its kind.
const Text<6>* SampleList(int sample);

// The work area defined and selected again (after help).
void SetUpWorkArea();
// Reads a key and clears the message line, as every key loop does.
uint8_t ReadKeyClearingMessage();

}  // namespace zetstat
