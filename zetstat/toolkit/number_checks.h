// The checks that tell whether a typed text reads as a whole number, a real
// number or a fraction. They answer with a status rather than an error, so
// that the caller decides (a sample with one non-number is alphanumeric):
//   0  the text reads;
//   10 a whole number above 2147483647 (ten digits), or in real mode a correct
//      beginning of a number that ends too early ("2e", "-");
//   16 not a number (empty after trimming, or a character that does not belong).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

inline constexpr int16_t kNumberReads = 0, kNumberIncomplete = 10, kNotANumber = 16;

// The text the entry screens pass to the input field and read back.
extern Text<80> EditText;

// Looks at the first 10 characters of `text`, without leading and trailing
// blanks. Mode 'i': a whole number into `whole`; any other mode: a real number
// into `real`. The other value is left untouched.
void CheckNumber(std::string_view text, char mode, int32_t& whole, double& real, int16_t& status);
// A fraction such as 3/4 in the first 6 characters of `text`: numerator and
// denominator of at most 4 characters each, the slash at position 2 to 6.
// Status 0 and the quotient, or a non-zero status.
void ParseFraction(std::string_view text, double& value, int16_t& status);
// Removes every blank from EditText.
void StripBlanks();
// The same on any text.
std::string WithoutBlanks(std::string_view text);

}  // namespace zetstat
