/*
 * Maps a browser KeyboardEvent.code to a PC key name and looks that name up with findKey. Letter,
 * digit, numpad-digit and function-key codes become names by rule, the rest come from a fixed
 * table, and anything else yields nullptr.
 */
#include "platform/web/browser_keys.h"

#include <string>

namespace platform {

const KeyDef* keyOfBrowserCode(std::string_view code) {
  struct Pair {
    std::string_view code;
    const char* name;
  };
  static constexpr Pair kPairs[] = {
      {"Escape", "Esc"}, {"Enter", "Enter"}, {"NumpadEnter", "Enter"}, {"Backspace", "Backspace"},
      {"Tab", "Tab"}, {"Space", "Space"}, {"Minus", "-"}, {"Equal", "="}, {"BracketLeft", "["},
      {"BracketRight", "]"}, {"Backslash", "\\"}, {"IntlBackslash", "\\"}, {"Semicolon", ";"},
      {"Quote", "'"}, {"Backquote", "`"}, {"Comma", ","}, {"Period", "."}, {"Slash", "/"},
      {"CapsLock", "CapsLock"}, {"PrintScreen", "PrintScreen"}, {"ScrollLock", "ScrollLock"},
      {"Pause", "Pause"}, {"Insert", "Ins"}, {"Home", "Home"}, {"PageUp", "PgUp"}, {"Delete", "Del"},
      {"End", "End"}, {"PageDown", "PgDn"}, {"ArrowRight", "Right"}, {"ArrowLeft", "Left"},
      {"ArrowDown", "Down"}, {"ArrowUp", "Up"}, {"NumLock", "NumLock"}, {"NumpadDivide", "KP/"},
      {"NumpadMultiply", "KP*"}, {"NumpadSubtract", "KP-"}, {"NumpadAdd", "KP+"},
      {"NumpadDecimal", "KP."}, {"ControlLeft", "LCtrl"}, {"ControlRight", "RCtrl"},
      {"ShiftLeft", "LShift"}, {"ShiftRight", "RShift"}, {"AltLeft", "LAlt"}, {"AltRight", "RAlt"},
  };
  // True when code is prefix followed by exactly one character in first..last: "KeyQ" matches
  // ("Key", 'A', 'Z'), while "KeyQA" and "Keyq" do not.
  auto endsWithOne = [&](std::string_view prefix, char first, char last) {
    return code.size() == prefix.size() + 1 && code.starts_with(prefix) && code.back() >= first &&
           code.back() <= last;
  };
  // Letter names are lower case: "KeyQ" becomes "q".
  if (endsWithOne("Key", 'A', 'Z')) return findKey(std::string(1, char(code.back() - 'A' + 'a')));
  if (endsWithOne("Digit", '0', '9')) return findKey(std::string(1, code.back()));
  // "Numpad7" becomes "KP7".
  if (endsWithOne("Numpad", '0', '9')) return findKey(std::string("KP") + code.back());
  // Only F1 to F12 keep their code as the name; "F0", "F05" and "F13" fail here, match no table
  // entry and give nullptr. stoi sees at most two digits, so it cannot overflow.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    const std::string_view number = code.substr(1);
    if (number.find_first_not_of("0123456789") == std::string_view::npos && number[0] != '0') {
      const int n = std::stoi(std::string(number));
      if (n >= 1 && n <= 12) return findKey(std::string(code));
    }
  }
  for (const Pair& p : kPairs)
    if (p.code == code) return findKey(p.name);
  return nullptr;
}

}  // namespace platform
