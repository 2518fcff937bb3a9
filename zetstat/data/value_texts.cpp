#include "zetstat/data/value_texts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "zetstat/toolkit/number_checks.h"

namespace zetstat {

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool ReadsAsNumber(std::string_view text) {
  int32_t whole = 0;
  double real = 0;
  int16_t status = 0;
  CheckNumber(text, 'r', whole, real, status);
  return status != kNotANumber;
}

bool AllNumbers(const Text<6>* values, int count) {
  for (int i = 1; i <= count; ++i)
    if (!ReadsAsNumber(values[i].view())) return false;
  return true;
}

std::string QuotientText(double value) {
  // Halves round away from zero, as the program's number output does.
  double rounded = std::round(value * 10) / 10;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%2.1f", rounded);
  return std::string(buffer).substr(0, 6);
}

bool NumericValue(std::string_view typed, Text<6>& stored) {
  const std::string text(typed);  // `typed` may be the stored text itself
  stored = text;
  if (ReadsAsNumber(text)) return true;
  double quotient = 0;
  int16_t status = 0;
  ParseFraction(text, quotient, status);
  if (status != kNumberReads) return false;
  stored = QuotientText(quotient);
  return true;
}

bool FrequencyValue(std::string_view typed, Text<6>& stored) {
  int32_t whole = 0;
  double real = 0;
  int16_t status = 0;
  CheckNumber(typed, 'i', whole, real, status);
  // A frequency is typed in six places, so it never reaches the ten digits of
  // a number too large to read; anything that does not read is refused.
  if (status != kNumberReads || whole < 0) return false;
  stored = std::to_string(whole);
  return true;
}

}  // namespace zetstat
