// A length-prefixed text of at most N characters, as the program's records and
// files hold them: assigning a longer text keeps its first N characters.
// Characters are bytes of the PC character set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zetstat {

template <size_t N>
struct Text {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
  static constexpr size_t kCapacity = N;

  uint8_t length = 0;
  std::array<char, N> chars{};

  Text() = default;
  Text(std::string_view s) { assign(s); }  // NOLINT: texts convert freely, as in the program's language
  Text(const char* s) { assign(s); }       // NOLINT
  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Text& operator=(const char* s) {
    assign(s);
    return *this;
  }

  void assign(std::string_view s) {
    length = uint8_t(s.size() < N ? s.size() : N);
    // An empty view may have no characters at all (a null pointer), which
    // memcpy must not be given even for 0 bytes.
    if (length) std::memcpy(chars.data(), s.data(), length);
  }
  std::string_view view() const { return std::string_view(chars.data(), length); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return length; }
  bool empty() const { return length == 0; }
  // 0-based; positions at or beyond the length read as 0.
  char at(size_t i) const { return i < length ? chars[i] : '\0'; }

  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  template <size_t M>
  friend bool operator==(const Text& a, const Text<M>& b) {
    return a.view() == b.view();
  }
};

}  // namespace zetstat
