/*
 * Defines the list of catalogue identifiers, the help topic lookup, the error codes for command
 * records, and the conversion between doubles and the files' 6-byte reals.
 */
#include "zetstat/resources/file_layouts.h"

#include <cmath>
#include <cstdio>

namespace zetstat {

const std::array<const char*, 56> kCatalogueIds{
    // strings: the error screen, the main screen, prompts, captions and result labels
    "ZETS011", "ZETS012", "ZETS013", "ZETS014", "ZETS015", "ZETS016", "ZETS020", "ZETS026", "ZETS027",
    "ZETS028", "ZETS029", "ZETS036", "ZETS039", "ZETS049", "ZETS050", "ZETS051", "ZETS052", "ZETS053",
    "ZETS054", "ZETS055", "ZETS056", "ZETS058", "ZETS061", "ZETS073", "ZETS074", "ZETS076",
    // information messages
    "ZETI006", "ZETI007", "ZETI008", "ZETI011", "ZETI013", "ZETI014", "ZETI027", "ZETI029", "ZETI030",
    "ZETI031", "ZETI032", "ZETI033", "ZETI036",
    // error messages
    "ZETE013", "ZETE014", "ZETE018", "ZETE019", "ZETE020", "ZETE032", "ZETE036", "ZETE037", "ZETE038",
    "ZETE041", "ZETE043", "ZETE063", "ZETE064", "ZETE080", "ZETE081", "ZETE082", "ZETE083",
};

int HelpTopicLine(std::string_view key) {
  // The whole key is compared, so an unpadded "SA" matches nothing and gets -1.
  for (const HelpTopic& topic : kHelpTopics)
    if (key == topic.key) return topic.firstLine;
  return -1;
}

std::string CommandRecordCode(int record) {
  // Record 0 gives "012" and record 55 gives "067"; the modulo keeps the text to three digits.
  int code = record <= 55 ? record + 12 : record + 32;  // 56 -> 088, 57 -> 089
  char text[16];
  std::snprintf(text, sizeof text, "%03d", code % 1000);
  return text;
}

double DecodeReal6(const uint8_t bytes[6]) {
  int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  uint64_t mantissa = 0;
  for (int i = 5; i >= 1; --i) mantissa = mantissa << 8 | bytes[i];
  bool negative = (mantissa >> 39) & 1;
  mantissa &= (uint64_t(1) << 39) - 1;
  // The value is (1 + m/2^39) * 2^(e - 129): exponent byte 130 with a zero mantissa gives 2.0, and
  // with mantissa 2^38 it gives 3.0.
  double value = std::ldexp(1.0 + std::ldexp(double(mantissa), -39), exponent - 129);
  return negative ? -value : value;
}

bool EncodeReal6(double value, uint8_t bytes[6]) {
  for (int i = 0; i < 6; ++i) bytes[i] = 0;
  if (value == 0.0) return true;
  if (!std::isfinite(value)) return false;
  bool negative = value < 0;
  int exp2 = 0;
  double fraction = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  // value = (1 + m / 2^39) * 2^(e - 129), with 1 + m / 2^39 = 2 * fraction
  double scaled = std::round((2.0 * fraction - 1.0) * std::ldexp(1.0, 39));
  uint64_t mantissa = uint64_t(scaled);
  int exponent = exp2 - 1 + 129;
  // A fraction just under 1 can round the mantissa up to 2^39; it then becomes 0, with the
  // exponent one higher.
  if (mantissa >> 39) {  // rounded up to the next power of two
    mantissa = 0;
    ++exponent;
  }
  if (exponent < 1) return true;  // too small: the value 0
  if (exponent > 255) return false;
  bytes[0] = uint8_t(exponent);
  if (negative) mantissa |= uint64_t(1) << 39;
  for (int i = 1; i <= 5; ++i) {
    bytes[i] = uint8_t(mantissa & 0xFF);
    mantissa >>= 8;
  }
  return true;
}

}  // namespace zetstat
