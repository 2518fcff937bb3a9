// The data set's texts read as the numbers the analyses work on, and numbers
// written as the texts the screens show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zetstat {

// A value or class text read as a real number; a text that does not read
// gives 0 (entry stores only numbers where numbers belong).
double ValueOf(std::string_view text);
// A frequency text read as a whole number of observations. A blank, unreadable
// or negative frequency holds no observations and gives 0.
int32_t FrequencyOf(std::string_view text);

// A real rounded to `decimals` places (halves away from zero), in fixed-point
// notation, right-aligned in a field of at least `width` characters: 12.345,
// -0.500, " 7". A value that rounds to zero is written without a sign.
std::string FormatReal(double value, int width, int decimals);

// A real written in at most `room` characters, for a place on the screen: as
// FormatReal does when it fits; else with fewer decimals (the last digit
// rounded); else in exponent form with as many digits as fit, up to
// `decimals` (at least 3) after the point: "2.500E+30", "-1E+05". When not even one digit's exponent form fits, that form is given.
std::string FormatRealWithin(double value, int decimals, int room);

// A real in exponent form with `digits` significant digits and no more
// exponent digits than it needs: "1.5E-4", "2E30", "-3.25E-12".
std::string FormatShortExponent(double value, int digits);

// A real written in at most `room` characters so that it reads back as the
// same number: in fixed point with at least `decimals` decimals and as many
// more as it needs, else in short exponent form; when neither fits, as
// FormatRealWithin writes it.
std::string FormatRealExactWithin(double value, int decimals, int room);

// The fewest decimals (at most 9) that write `value` exactly: 0 for 3, 2 for
// 0.25, 5 for 0.00005.
int DecimalsOf(double value);

}  // namespace zetstat
