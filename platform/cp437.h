// Conversions between the PC character set (code page 437) and UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

char32_t cp437ToUnicode(uint8_t code);
// The PC code of a Unicode character; false when the PC set has no such character.
bool unicodeToCp437(char32_t cp, uint8_t& code);

void appendUtf8(std::string& out, char32_t cp);
std::string cp437ToUtf8(std::string_view pcText);
// Characters the PC set lacks become '?'.
std::string utf8ToCp437(std::string_view utf8);

// Decodes one UTF-8 character at `pos` and moves `pos` past it; invalid bytes
// are taken one at a time as U+FFFD.
char32_t nextUtf8(std::string_view text, size_t& pos);

}  // namespace platform
