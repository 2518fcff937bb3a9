// The standard readings of a text as a number. Each answers 0 when the whole
// text reads, else the position (from 1) of the first character that does not
// fit; a text that is a correct beginning of a number but ends too early (the
// reader wanted one more character) answers length + 1. A text that does not
// read leaves the value 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace zetstat {

// The largest magnitude of the program's 6-byte Real.
inline constexpr double kRealMax = 1.7014118346031449e38;

// An optional sign and decimal digits, within the 32-bit range.
int ReadWhole(std::string_view text, int32_t& value);
// An optional sign, digits, optionally a decimal point and digits, optionally
// an exponent letter E or e with an optional sign and digits; no blanks. A value
// beyond the Real's range answers length + 1, as an incomplete number does.
int ReadReal(std::string_view text, double& value);

}  // namespace zetstat
