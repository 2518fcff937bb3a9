// The drawings of the glyph set, as text: see font_art.cpp.
#pragma once

namespace starduel {

// Blocks of a header line ":c" (c the character) followed by up to 11 rows of
// 7 columns ('#' lit, '.' dark). Row 0 is the top of a capital letter, rows 9
// and 10 hold descenders; missing rows are dark.
extern const char* const kFontArt;

// The digits 1..7 of the menu bar's function-key boxes, 7 rows of 6 columns each.
extern const char* const kBoxDigitArt;

}  // namespace starduel
