/*
 * Turns data-set texts into numbers and numbers into the texts the screens show. Reading trims
 * blanks at both ends and gives 0 for a text that does not read. FormatReal is the base writer;
 * FormatRealWithin and FormatRealExactWithin call it repeatedly, then fall back to exponent forms,
 * until a text fits `room`. The exact variant also checks each candidate by reading it back
 * through ValueOf.
 */
#include "zetstat/data/readings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zetstat/toolkit/standard_readings.h"

namespace zetstat {

namespace {
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}
}  // namespace

double ValueOf(std::string_view text) {
  double value = 0;
  // Any nonzero status from ReadReal gives 0, so an unreadable text and "0" reach callers alike.
  if (ReadReal(trimmed(text), value) != 0) return 0;
  return value;
}

int32_t FrequencyOf(std::string_view text) {
  int32_t value = 0;
  if (ReadWhole(trimmed(text), value) != 0) return 0;
  // A negative count is clamped to 0 rather than refused.
  return value < 0 ? 0 : value;
}

std::string FormatReal(double value, int width, int decimals) {
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale);
  // When value * scale overflows to infinity, the unrounded value is printed and snprintf does the
  // rounding.
  double shown = std::isfinite(rounded) ? rounded / scale : value;
  // -0.0 compares equal to 0, so this turns negative zero positive: -0.0004 at 3 decimals prints
  // "0.000".
  if (shown == 0) shown = 0;  // no "-0.000"
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, shown);
  return text;
}

std::string FormatRealWithin(double value, int decimals, int room) {
  // Width 1 means no padding, so the size is the text's own length: 12.345 with room 5 gives
  // "12.35" at d = 2.
  for (int d = decimals; d >= 0; --d) {
    std::string fixed = FormatReal(value, 1, d);
    if (int(fixed.size()) <= room) return fixed;
  }
  std::string shortest;
  // The d = 0 form is always kept, so the result is never empty even when no form fits; otherwise
  // the last form that fits is kept.
  for (int d = 0; d <= std::max(decimals, 3); ++d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*E", d, value);
    const std::string form = text;  // 2.50E+30, 1E+05
    if (d == 0) shortest = form;
    if (int(form.size()) > room) break;
    shortest = form;
  }
  return shortest;
}

std::string FormatShortExponent(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*E", std::max(0, digits - 1), value);
  std::string form = text;  // 1.5E-04
  const size_t e = form.find('E');
  std::string exponent = form.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, 1);
  // Leading exponent zeros are dropped but at least one digit stays: "+00" gives "0", "-04" gives
  // "4" with the sign put back.
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return form.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

namespace {
bool readsAs(const std::string& text, double value) {
  const double back = ValueOf(text);
  // A relative tolerance of 1e-9; the 1e-300 floor makes a value of 0 need an almost exact
  // read-back.
  return std::abs(back - value) <= 1e-9 * std::max(std::abs(value), 1e-300);
}
}  // namespace

std::string FormatRealExactWithin(double value, int decimals, int room) {
  // More decimals only lengthen the text, so the first one that is too wide ends the search: 0.125
  // with decimals 2 rejects "0.13" and returns "0.125".
  for (int d = std::max(decimals, 0); d <= 9; ++d) {
    const std::string fixed = FormatReal(value, 1, d);
    if (int(fixed.size()) > room) break;
    if (readsAs(fixed, value)) return fixed;
  }
  for (int digits = 1; digits <= 9; ++digits) {
    const std::string form = FormatShortExponent(value, digits);
    if (int(form.size()) > room) break;
    if (readsAs(form, value)) return form;
  }
  return FormatRealWithin(value, decimals, room);
}

int DecimalsOf(double value) {
  for (int d = 0; d < 9; ++d) {
    const double scaled = value * std::pow(10.0, d);
    // A relative tolerance of 1e-6 absorbs binary error: 0.25 fails at d = 0 and 1 and passes at d
    // = 2.
    if (std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::abs(scaled))) return d;
  }
  return 9;
}

}  // namespace zetstat
