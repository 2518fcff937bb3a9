/*
 * Converts between code page 437 and UTF-8 through the kCp437ToUnicode table. Decoding looks up
 * each byte and encodes the result with appendUtf8. Encoding reads one character at a time with
 * nextUtf8 and maps it back with unicodeToCp437; a character with no PC code becomes '?'.
 */
#include "platform/cp437.h"

#include "platform/cp437_table.h"

namespace platform {

char32_t cp437ToUnicode(uint8_t code) { return kCp437ToUnicode[code]; }

bool unicodeToCp437(char32_t cp, uint8_t& code) {
  if (cp >= 0x20 && cp < 0x7F) {
    code = uint8_t(cp);
    return true;
  }
  // Printable ASCII is handled above; this search returns the lowest code whose table entry is cp,
  // and never returns 0 or 0x20.
  for (int c = 1; c < 256; ++c) {
    if (kCp437ToUnicode[c] == cp && c != 0x20) {
      code = uint8_t(c);
      return true;
    }
  }
  return false;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view pcText) {
  std::string out;
  out.reserve(pcText.size());
  for (char c : pcText) appendUtf8(out, cp437ToUnicode(uint8_t(c)));
  return out;
}

char32_t nextUtf8(std::string_view text, size_t& pos) {
  uint8_t b = uint8_t(text[pos]);
  // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4,
  // and anything else is 0. Requires pos < text.size().
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || pos + len > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For "é" (C3 A9) it keeps C3 & 0x1F = 0x03, then (0x03 <<
  // 6) | 0x29 = 0xE9.
  char32_t cp = len == 1 ? b : b & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    uint8_t c = uint8_t(text[pos + i]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the bad continuation byte is decoded again as the start
      // of the next character.
      ++pos;
      return 0xFFFD;
    }
    cp = cp << 6 | (c & 0x3F);
  }
  pos += len;
  return cp;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (size_t pos = 0; pos < utf8.size();) {
    uint8_t code;
    // Each decoded character adds exactly one output byte.
    out += unicodeToCp437(nextUtf8(utf8, pos), code) ? char(code) : '?';
  }
  return out;
}

}  // namespace platform
