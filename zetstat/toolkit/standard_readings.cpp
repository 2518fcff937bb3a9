/*
 * Reads a text as a whole number or a Real by scanning it character by character. ReadReal checks
 * the whole grammar before converting with strtod, so conversion only ever sees a complete number.
 */
#include "zetstat/toolkit/standard_readings.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zetstat {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int ReadWhole(std::string_view text, int32_t& value) {
  value = 0;
  size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= n) return int(n) + 1;  // a sign, or nothing, wants a digit
  int64_t v = 0;
  // The negative limit is one larger so that -2147483648 reads; "2147483648" fails at position 10.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) return int(i) + 1;
    v = v * 10 + (text[i] - '0');
    // Checking after every digit keeps v far inside int64 range.
    if (v > limit) return int(i) + 1;
  }
  value = int32_t(negative ? -v : v);
  return 0;
}

int ReadReal(std::string_view text, double& value) {
  value = 0;
  size_t i = 0, n = text.size();
  auto digits = [&] {
    size_t start = i;
    while (i < n && IsDigit(text[i])) ++i;
    return i > start;
  };
  auto failAt = [&] { return int(i) + 1; };  // i == n: the text ended too early
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  if (!digits()) return failAt();
  if (i < n && text[i] == '.') {
    ++i;
    if (!digits()) return failAt();
  }
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return failAt();
  }
  if (i < n) return failAt();
  double v = std::strtod(std::string(text).c_str(), nullptr);
  // A well-formed text can still be out of range: "1E39" exceeds kRealMax and answers 5.
  if (!std::isfinite(v) || std::fabs(v) > kRealMax) return int(n) + 1;
  value = v;
  return 0;
}

}  // namespace zetstat
