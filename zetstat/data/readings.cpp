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
  if (ReadReal(trimmed(text), value) != 0) return 0;
  return value;
}

int32_t FrequencyOf(std::string_view text) {
  int32_t value = 0;
  if (ReadWhole(trimmed(text), value) != 0) return 0;
  return value < 0 ? 0 : value;
}

std::string FormatReal(double value, int width, int decimals) {
  double scale = std::pow(10.0, decimals);
  double rounded = std::round(value * scale);
  double shown = std::isfinite(rounded) ? rounded / scale : value;
  if (shown == 0) shown = 0;  // no "-0.000"
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, shown);
  return text;
}

std::string FormatRealWithin(double value, int decimals, int room) {
  for (int d = decimals; d >= 0; --d) {
    std::string fixed = FormatReal(value, 1, d);
    if (int(fixed.size()) <= room) return fixed;
  }
  std::string shortest;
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

}  // namespace zetstat
