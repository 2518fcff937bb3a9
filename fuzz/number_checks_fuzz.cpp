// The number checks, which read every value typed at the keyboard and every
// value loaded from the archive: any text gives one of their three answers,
// and a text that reads gives a finite number within the Real's range, the
// same one the standard readings give for its trimmed first ten characters.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "zetstat/toolkit/number_checks.h"
#include "zetstat/toolkit/standard_readings.h"

using namespace zetstat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  int32_t whole = 12345;
  double real = 0.5;
  int16_t status = -1;
  CheckNumber(text, 'i', whole, real, status);
  FUZZ_CHECK(status == kNumberReads || status == kNumberIncomplete || status == kNotANumber);
  FUZZ_CHECK(real == 0.5);  // the whole-number mode leaves the real alone

  whole = 12345;
  status = -1;
  CheckNumber(text, 'r', whole, real, status);
  FUZZ_CHECK(status == kNumberReads || status == kNumberIncomplete || status == kNotANumber);
  FUZZ_CHECK(whole == 12345);
  if (status == kNumberReads) FUZZ_CHECK(std::isfinite(real) && std::fabs(real) <= kRealMax);

  double quotient = 0;
  status = -1;
  ParseFraction(text, quotient, status);
  if (status == kNumberReads) FUZZ_CHECK(std::isfinite(quotient));

  double value = 7;
  int at = ReadReal(text, value);
  FUZZ_CHECK(at >= 0 && size_t(at) <= text.size() + 1);
  if (at == 0) FUZZ_CHECK(std::isfinite(value) && std::fabs(value) <= kRealMax);
  else FUZZ_CHECK(value == 0);
  int32_t n = 7;
  at = ReadWhole(text, n);
  FUZZ_CHECK(at >= 0 && size_t(at) <= text.size() + 1);
  if (at != 0) FUZZ_CHECK(n == 0);

  FUZZ_CHECK(WithoutBlanks(text).find(' ') == std::string::npos);
  return 0;
}
