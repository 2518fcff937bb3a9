/*
 * Describes every key of a US PC keyboard in one table and answers questions about it: lookup by
 * script name, by scan code or by the character a key types; the BIOS key a press yields under
 * given modifiers; and a readable name for a BIOS key. Each lookup scans the table in order, so
 * where two entries share a scan code or a character, the earlier entry wins unless a kind is
 * asked for. A BIOS key is a character byte with a scan byte, the character being 0 for extended
 * keys, and biosKeyName reads back what biosKeyFor builds.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {

namespace {

using K = KeyKind;

// The keys of a US PC keyboard. Keys that a PC reports with the same scan code
// (the grey block and the keypad) are separate entries of different kinds.
const KeyDef kKeys[] = {
    {"Esc", 0x01, K::Character, 27, 27},
    {"1", 0x02, K::Character, '1', '!'}, {"2", 0x03, K::Character, '2', '@'},
    {"3", 0x04, K::Character, '3', '#'}, {"4", 0x05, K::Character, '4', '$'},
    {"5", 0x06, K::Character, '5', '%'}, {"6", 0x07, K::Character, '6', '^'},
    {"7", 0x08, K::Character, '7', '&'}, {"8", 0x09, K::Character, '8', '*'},
    {"9", 0x0A, K::Character, '9', '('}, {"0", 0x0B, K::Character, '0', ')'},
    {"-", 0x0C, K::Character, '-', '_'}, {"=", 0x0D, K::Character, '=', '+'},
    {"Backspace", 0x0E, K::Character, 8, 8}, {"Tab", 0x0F, K::Character, 9, 0},
    {"q", 0x10, K::Character, 'q', 'Q'}, {"w", 0x11, K::Character, 'w', 'W'},
    {"e", 0x12, K::Character, 'e', 'E'}, {"r", 0x13, K::Character, 'r', 'R'},
    {"t", 0x14, K::Character, 't', 'T'}, {"y", 0x15, K::Character, 'y', 'Y'},
    {"u", 0x16, K::Character, 'u', 'U'}, {"i", 0x17, K::Character, 'i', 'I'},
    {"o", 0x18, K::Character, 'o', 'O'}, {"p", 0x19, K::Character, 'p', 'P'},
    {"[", 0x1A, K::Character, '[', '{'}, {"]", 0x1B, K::Character, ']', '}'},
    {"Enter", 0x1C, K::Character, 13, 13}, {"LCtrl", 0x1D, K::Modifier, 0, 0},
    {"a", 0x1E, K::Character, 'a', 'A'}, {"s", 0x1F, K::Character, 's', 'S'},
    {"d", 0x20, K::Character, 'd', 'D'}, {"f", 0x21, K::Character, 'f', 'F'},
    {"g", 0x22, K::Character, 'g', 'G'}, {"h", 0x23, K::Character, 'h', 'H'},
    {"j", 0x24, K::Character, 'j', 'J'}, {"k", 0x25, K::Character, 'k', 'K'},
    {"l", 0x26, K::Character, 'l', 'L'}, {";", 0x27, K::Character, ';', ':'},
    {"'", 0x28, K::Character, '\'', '"'}, {"`", 0x29, K::Character, '`', '~'},
    {"LShift", 0x2A, K::Modifier, 0, 0}, {"\\", 0x2B, K::Character, '\\', '|'},
    {"z", 0x2C, K::Character, 'z', 'Z'}, {"x", 0x2D, K::Character, 'x', 'X'},
    {"c", 0x2E, K::Character, 'c', 'C'}, {"v", 0x2F, K::Character, 'v', 'V'},
    {"b", 0x30, K::Character, 'b', 'B'}, {"n", 0x31, K::Character, 'n', 'N'},
    {"m", 0x32, K::Character, 'm', 'M'}, {",", 0x33, K::Character, ',', '<'},
    {".", 0x34, K::Character, '.', '>'}, {"/", 0x35, K::Character, '/', '?'},
    {"RShift", 0x36, K::Modifier, 0, 0}, {"KP*", 0x37, K::Keypad, '*', '*'},
    {"LAlt", 0x38, K::Modifier, 0, 0}, {"Space", 0x39, K::Character, ' ', ' '},
    {"CapsLock", 0x3A, K::Lock, 0, 0},
    {"F1", 0x3B, K::Function, 0, 0}, {"F2", 0x3C, K::Function, 0, 0},
    {"F3", 0x3D, K::Function, 0, 0}, {"F4", 0x3E, K::Function, 0, 0},
    {"F5", 0x3F, K::Function, 0, 0}, {"F6", 0x40, K::Function, 0, 0},
    {"F7", 0x41, K::Function, 0, 0}, {"F8", 0x42, K::Function, 0, 0},
    {"F9", 0x43, K::Function, 0, 0}, {"F10", 0x44, K::Function, 0, 0},
    {"NumLock", 0x45, K::Lock, 0, 0}, {"ScrollLock", 0x46, K::Lock, 0, 0},
    {"KP7", 0x47, K::Keypad, '7', 0}, {"KP8", 0x48, K::Keypad, '8', 0},
    {"KP9", 0x49, K::Keypad, '9', 0}, {"KP-", 0x4A, K::Keypad, '-', '-'},
    {"KP4", 0x4B, K::Keypad, '4', 0}, {"KP5", 0x4C, K::Keypad, '5', 0},
    {"KP6", 0x4D, K::Keypad, '6', 0}, {"KP+", 0x4E, K::Keypad, '+', '+'},
    {"KP1", 0x4F, K::Keypad, '1', 0}, {"KP2", 0x50, K::Keypad, '2', 0},
    {"KP3", 0x51, K::Keypad, '3', 0}, {"KP0", 0x52, K::Keypad, '0', 0},
    {"KP.", 0x53, K::Keypad, '.', 0},
    {"F11", 0x57, K::Function, 0, 0}, {"F12", 0x58, K::Function, 0, 0},
    // The grey keys: a PC reports them with the keypad's scan codes.
    {"Home", 0x47, K::Navigation, 0, 0}, {"Up", 0x48, K::Navigation, 0, 0},
    {"PgUp", 0x49, K::Navigation, 0, 0}, {"Left", 0x4B, K::Navigation, 0, 0},
    {"Right", 0x4D, K::Navigation, 0, 0}, {"End", 0x4F, K::Navigation, 0, 0},
    {"Down", 0x50, K::Navigation, 0, 0}, {"PgDn", 0x51, K::Navigation, 0, 0},
    {"Ins", 0x52, K::Navigation, 0, 0}, {"Del", 0x53, K::Navigation, 0, 0},
    {"KP/", 0x35, K::Keypad, '/', '/'}, {"RCtrl", 0x1D, K::Modifier, 0, 0},
    {"RAlt", 0x38, K::Modifier, 0, 0},
    {"Pause", 0x45, K::Pause, 0, 0}, {"PrintScreen", 0x37, K::PrintScreen, 0, 0},
};

// Compares two names ignoring ASCII case, so "ENTER" and "enter" both find the Enter key; names of
// different length never match.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

// BIOS scan codes of the function keys with Shift, Ctrl and Alt.
uint8_t functionScan(const KeyDef& key, const Modifiers& m) {
  // F11 and F12 have their own block: base 85h or 86h, plus 2 for Shift, 4 for Ctrl or 6 for Alt.
  // Alt wins over Ctrl, and Ctrl over Shift; Ctrl-F12 gives 86h+4 = 8Ah.
  if (key.scan >= 0x57) {  // F11, F12
    uint8_t base = key.scan == 0x57 ? 0x85 : 0x86;
    return uint8_t(base + (m.alt ? 6 : m.ctrl ? 4 : m.shift ? 2 : 0));
  }
  // F1 to F10 are consecutive, so one offset serves each modifier: Alt-F3 is 68h+2 = 6Ah and
  // Shift-F1 is 54h. With no modifier the key's own make code is returned.
  uint8_t n = key.scan - 0x3B;  // 0 for F1
  if (m.alt) return 0x68 + n;
  if (m.ctrl) return 0x5E + n;
  if (m.shift) return 0x54 + n;
  return key.scan;
}

}  // namespace

// Names are tried before characters, so "q" and "Q" both give the q key through the
// case-insensitive name match. "!" matches no name and falls through to the key that types it, the
// 1 key; the Shift flag of that lookup is dropped.
const KeyDef* findKey(std::string_view name) {
  for (const KeyDef& k : kKeys)
    if (sameName(k.name, name)) return &k;
  if (name.size() == 1) {
    bool shift;
    return keyForCharacter(name[0], shift);
  }
  return nullptr;
}

// Returns the first entry of the preferred kind with this scan code, else the first entry of any
// kind in table order. Because the keypad precedes the grey block, 48h gives KP8 unless Navigation
// is asked for, which gives Up.
const KeyDef* findKeyByScan(uint8_t scanCode, KeyKind preferred) {
  const KeyDef* any = nullptr;
  for (const KeyDef& k : kKeys) {
    if (k.scan != scanCode) continue;
    if (k.kind == preferred) return &k;
    if (!any) any = &k;
  }
  return any;
}

// Two passes, so a key typing the character without Shift wins over one typing it with Shift
// anywhere in the table: ' ' gives Space unshifted, '?' gives the / key with needsShift set, and
// '*' gives the 8 key, since KP* is not a Character key. needsShift is written only when a key is
// found.
const KeyDef* keyForCharacter(char c, bool& needsShift) {
  for (const KeyDef& k : kKeys) {
    if (k.kind != KeyKind::Character) continue;
    if (k.plain == c) {
      needsShift = false;
      return &k;
    }
  }
  for (const KeyDef& k : kKeys) {
    if (k.kind == KeyKind::Character && k.shifted == c) {
      needsShift = true;
      return &k;
    }
  }
  return nullptr;
}

// The result follows the key's kind; Modifier, Lock, Pause and PrintScreen keys put nothing in the
// buffer.
std::optional<BiosKey> biosKeyFor(const KeyDef& key, const Modifiers& m) {
  switch (key.kind) {
    case KeyKind::Function:
      return BiosKey{0, functionScan(key, m)};
    case KeyKind::Navigation:
      return BiosKey{0, key.scan};
    case KeyKind::Keypad:
      if (key.shifted) return BiosKey{uint8_t(key.plain), key.scan};  // + - * / are always characters
      // Digit keys type their digit when exactly one of Num Lock and Shift is on. KP8 with both on
      // or both off yields {0, 48h}, the same as the grey Up key.
      if (m.numLock != m.shift) return BiosKey{uint8_t(key.plain), key.scan};
      // KP5 has no cursor code, so without a digit it yields nothing.
      if (key.scan == scan::Center) return std::nullopt;
      return BiosKey{0, key.scan};
    case KeyKind::Character: {
      // Shift picks the character but Caps Lock is not consulted; Tab has no shifted character,
      // which is handled below.
      char c = m.shift ? key.shifted : key.plain;
      // Alt with a character key yields the scan code alone: Alt-A gives {0, 1Eh}.
      if (m.alt) return BiosKey{0, key.scan};
      if (m.ctrl) {
        char lower = key.plain;
        // Ctrl maps from the unshifted character: Ctrl-C is 'c'-'a'+1 = 3, with or without Shift.
        if (lower >= 'a' && lower <= 'z') return BiosKey{uint8_t(lower - 'a' + 1), key.scan};
        if (key.scan == scan::Enter) return BiosKey{10, key.scan};
        if (key.scan == 0x0E) return BiosKey{127, key.scan};
        if (lower == '[' || lower == '\\' || lower == ']') return BiosKey{uint8_t(lower - 0x40), key.scan};
        if (key.scan == scan::Esc || key.scan == scan::Space) return BiosKey{uint8_t(c), key.scan};
        // Any other Ctrl combination, such as Ctrl-1, puts nothing in the buffer.
        return std::nullopt;
      }
      if (key.scan == 0x0F && m.shift) return BiosKey{0, 0x0F};  // Shift-Tab
      return BiosKey{uint8_t(c), key.scan};
    }
    default:
      return std::nullopt;
  }
}

// Named control characters come first: Ctrl-M and Enter both give 13, and both read "Enter".
std::string biosKeyName(BiosKey key) {
  switch (key.ch) {
    case 13: return "Enter";
    case 27: return "Esc";
    case 8: return "Backspace";
    case 9: return "Tab";
    case 32: return "Space";
    default: break;
  }
  if (key.ch == 0) {
    // Only unmodified function keys get an F name: 3Bh reads "F1" and 86h reads "F12". Shift-F1
    // (54h) falls through to the hex form.
    if (key.scan >= 0x3B && key.scan <= 0x44) return "F" + std::to_string(key.scan - 0x3A);
    if (key.scan == 0x85 || key.scan == 0x86) return "F" + std::to_string(key.scan - 0x85 + 11);
    // The kind check is needed because the lookup falls back to any kind: Alt-A's 1Eh finds the a
    // key, which is not named here, so it reads "scan 0x1E".
    if (const KeyDef* k = findKeyByScan(key.scan, KeyKind::Navigation); k && k->kind == KeyKind::Navigation)
      return k->name;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%02X", key.scan);
    return std::string("scan ") + hex;
  }
  // Codes 1 to 26 not named above read as Ctrl letters: 3 gives "Ctrl-C".
  if (key.ch < 27) return std::string("Ctrl-") + char('A' + key.ch - 1);
  std::string s;
  // Every other code is shown as the Unicode character its CP437 code stands for, UTF-8 encoded.
  appendUtf8(s, cp437ToUnicode(key.ch));
  return s;
}

// Ctrl or Alt always rule out layout text. Character keys count only when their unshifted
// character is printable ASCII, which includes Space but not Esc, Enter, Backspace or Tab. Keypad
// operators always count and keypad digits only with Num Lock; Shift is not looked at here.
bool charactersFromLayout(const KeyDef& key, const Modifiers& mods) {
  if (mods.ctrl || mods.alt) return false;
  if (key.kind == KeyKind::Character) return key.plain >= 0x20 && key.plain < 0x7F;
  if (key.kind == KeyKind::Keypad) return key.shifted || mods.numLock;
  return false;
}

}  // namespace platform
