#include "zetstat/toolkit/number_checks.h"

#include "zetstat/toolkit/standard_readings.h"

namespace zetstat {

Text<80> EditText;

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void CheckWhole(std::string_view s, int32_t& whole, int16_t& status) {
  whole = 0;
  if (s.empty()) {
    status = kNotANumber;
    return;
  }
  if (s.size() == 10 && s.front() != '-') {
    // Ten characters may hold a number beyond the 32-bit range: its two
    // halves tell before the whole is read.
    int32_t high = 0, low = 0;
    if (ReadWhole(s.substr(0, 5), high) != 0 || ReadWhole(s.substr(5), low) != 0) {
      status = kNotANumber;
      return;
    }
    if (!(high < 21474 || (high == 21474 && low <= 83647))) {
      status = kNumberIncomplete;
      return;
    }
  }
  // Both halves may read while the whole does not ("12345-6789"): that is no number.
  status = ReadWhole(s, whole) == 0 ? kNumberReads : kNotANumber;
}

void CheckReal(std::string_view s, double& real, int16_t& status) {
  real = 0;
  if (s.empty()) {
    status = kNotANumber;
    return;
  }
  int position = ReadReal(s, real);
  if (position == 0) status = kNumberReads;
  else status = position > int(s.size()) ? kNumberIncomplete : kNotANumber;
}

}  // namespace

void CheckNumber(std::string_view text, char mode, int32_t& whole, double& real, int16_t& status) {
  std::string_view s = Trimmed(text.substr(0, 10));
  status = kNumberReads;
  if (mode == 'i') CheckWhole(s, whole, status);
  else CheckReal(s, real, status);
}

void ParseFraction(std::string_view text, double& value, int16_t& status) {
  std::string_view s = text.substr(0, 6);
  status = kNumberReads;
  size_t slash = s.find('/', 1);  // a slash in the first place does not count
  if (slash == std::string_view::npos) slash = s.size();
  std::string_view numerator = s.substr(0, slash).substr(0, 4);
  std::string_view denominator = slash < s.size() ? s.substr(slash + 1).substr(0, 4) : std::string_view();
  int32_t unusedWhole = 0;
  double checked = 0;
  CheckNumber(numerator, 'r', unusedWhole, checked, status);
  if (status == kNotANumber) return;
  CheckNumber(denominator, 'r', unusedWhole, checked, status);
  if (status == kNotANumber) return;
  double top = 0, bottom = 0;
  // A numerator that only begins a number ("1e/2") makes no fraction: it
  // would otherwise count as 0.
  if (ReadReal(Trimmed(numerator), top) != 0) {
    status = kNotANumber;
    return;
  }
  status = int16_t(ReadReal(Trimmed(denominator), bottom));
  if (bottom == 0) {
    status = kNotANumber;
    return;
  }
  value = top / bottom;
}

void StripBlanks() { EditText = WithoutBlanks(EditText.view()); }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

}  // namespace zetstat
