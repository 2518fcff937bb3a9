/*
 * Checks that single-byte code page 437 text converts to UTF-8 and back, and that the built-in
 * 8x8, 8x16 and stroked fonts hold drawing data for printable characters while the space stays
 * blank.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/font_data.h"

namespace platform {
namespace {

TEST(Cp437, RoundTripsEveryCodeThroughUtf8) {
  for (int c = 1; c < 256; ++c) {
    // Code 0 and the space are left out; every other byte must come back as itself.
    if (c == 0x20) continue;
    std::string utf8 = cp437ToUtf8(std::string(1, char(c)));
    EXPECT_EQ(utf8ToCp437(utf8), std::string(1, char(c))) << c;
  }
}

TEST(Cp437, KnownCharacters) {
  EXPECT_EQ(cp437ToUtf8("\x8A\x85\xC9\xCD\xBB"), "èà╔═╗");
  EXPECT_EQ(utf8ToCp437("perché ±"), "perch\x82 \xF1");
  EXPECT_EQ(utf8ToCp437("€"), "?");
  EXPECT_EQ(utf8ToCp437("\xFF" "a"), "?a");  // an invalid byte is one unknown character
}

TEST(Fonts, EveryPrintableCharacterHasPixels) {
  for (int c = 0x21; c < 0xFF; ++c) {
    int bits8 = 0, bits16 = 0;
    // A glyph counts as drawn when at least one of its rows has any bit set.
    for (uint8_t row : fontdata::kBitmap8x8[c]) bits8 += row != 0;
    for (uint8_t row : fontdata::kBitmap8x16[c]) bits16 += row != 0;
    EXPECT_GT(bits8, 0) << c;
    EXPECT_GT(bits16, 0) << c;
  }
  // The complement of the loop above, which starts at 0x21: every row of the space must be empty.
  for (uint8_t row : fontdata::kBitmap8x16[uint8_t(' ')]) EXPECT_EQ(row, 0);
}

TEST(Fonts, StrokedFontHasLettersDigitsAndAccents) {
  for (int c : {int('A'), int('z'), int('0'), int('9'), int('%'), 0x82, 0x85, 0x8A, 0x95, 0x97}) {
    // More than two strokes and a left edge before the right give each listed glyph a shape and a
    // positive width.
    EXPECT_GT(fontdata::kStrokeGlyphs[c].count, 2) << c;
    EXPECT_LT(fontdata::kStrokeGlyphs[c].left, fontdata::kStrokeGlyphs[c].right) << c;
  }
  EXPECT_EQ(fontdata::kStrokeGlyphs[uint8_t(' ')].count, 0);
}

}  // namespace
}  // namespace platform
