// The rules that turn typed texts into stored values: blanks, fractions,
// frequencies, and whether a list of values is numeric.
#pragma once

#include <string>
#include <string_view>

#include "zetstat/toolkit/pascal_text.h"

namespace zetstat {

// True for a text that is empty or holds only blanks: no value at all.
bool IsBlankText(std::string_view text);
// True unless the real-number check calls the text not a number (an
// incomplete number such as "2e" counts as a number).
bool ReadsAsNumber(std::string_view text);
// True when values[1..count] all read as numbers.
bool AllNumbers(const Text<6>* values, int count);
// A sample value as it is stored: a text that is not a number but a fraction
// (3/4) becomes its quotient with one decimal ("0.8"); false when the text is
// neither a number nor a fraction.
bool NumericValue(std::string_view typed, Text<6>& stored);
// A real written with one decimal in a field of at least 2, cut to 6 characters.
std::string QuotientText(double value);
// A typed frequency as it is stored: a whole number of at least 0 written as
// plain digits ("+5" gives "5"); false when the text is no such number.
bool FrequencyValue(std::string_view typed, Text<6>& stored);

}  // namespace zetstat
