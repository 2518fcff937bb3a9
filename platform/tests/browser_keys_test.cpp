// Browser key positions (KeyboardEvent.code) to PC keys, for the page's host.
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One case: a browser KeyboardEvent.code and the PC key it should give.
struct CodeCase {
  const char* code;
  const char* key;  // the PC key's script name, or nullptr: none
};

// gtest prints a failing parameter through this PrintTo; the code alone is enough to tell the case
// apart.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.code; }

class BrowserCode : public ::testing::TestWithParam<CodeCase> {};

// A null key in the case requires keyOfBrowserCode to reject the code; otherwise the result must
// be the very KeyDef pointer that findKey returns for the script name.
TEST_P(BrowserCode, NamesThePcKeyAtItsPosition) {
  const CodeCase c = GetParam();
  const KeyDef* key = keyOfBrowserCode(c.code);
  if (!c.key) {
    EXPECT_EQ(key, nullptr);
    return;
  }
  // ASSERT ends the case here, so an unrecognised code fails with this message and does not go on
  // to the comparison.
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key, findKey(c.key));
}

// The cases take the ends of ranges (A and Z, 0 and 9, F1 and F12), names just outside them (F13,
// F0, F01, Keya, KeyAB), a code with no PC key and the empty string.
INSTANTIATE_TEST_SUITE_P(
    Codes, BrowserCode,
    ::testing::Values(CodeCase{"KeyA", "a"}, CodeCase{"KeyZ", "z"}, CodeCase{"Digit0", "0"}, CodeCase{"Digit9", "9"},
                      CodeCase{"F1", "F1"}, CodeCase{"F10", "F10"}, CodeCase{"F12", "F12"},
                      CodeCase{"Escape", "Esc"}, CodeCase{"NumpadEnter", "Enter"}, CodeCase{"Numpad7", "KP7"},
                      CodeCase{"NumpadAdd", "KP+"}, CodeCase{"ArrowUp", "Up"}, CodeCase{"PageDown", "PgDn"},
                      CodeCase{"ScrollLock", "ScrollLock"}, CodeCase{"AltLeft", "LAlt"},
                      CodeCase{"ShiftRight", "RShift"}, CodeCase{"Backquote", "`"}, CodeCase{"Slash", "/"},
                      CodeCase{"IntlBackslash", "\\"}, CodeCase{"F13", nullptr}, CodeCase{"F0", nullptr},
                      CodeCase{"F01", nullptr}, CodeCase{"Keya", nullptr}, CodeCase{"KeyAB", nullptr},
                      CodeCase{"MetaLeft", nullptr}, CodeCase{"", nullptr}),
    [](const auto& info) {
      // Test names come from the code, and the empty code is named "empty", since gtest does not
      // accept an empty parameter name.
      std::string name = info.param.code;
      return name.empty() ? std::string("empty") : name;
    });

}  // namespace
}  // namespace platform
