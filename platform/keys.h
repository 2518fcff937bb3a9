// The PC keyboard: every key with its scan code (set 1), the characters it
// carries on a US keyboard, and the BIOS key codes it produces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A key as the BIOS keyboard functions return it: a character (0 for an
// extended key) and the scan code.
struct BiosKey {
  uint8_t ch = 0;
  uint8_t scan = 0;
  uint16_t word() const { return uint16_t(scan << 8 | ch); }
  bool operator==(const BiosKey&) const = default;
};

enum class KeyKind : uint8_t {
  Character,  // letters, digits, punctuation, space, Enter, Esc, Backspace, Tab
  Function,   // F1 .. F12
  Navigation, // the grey cursor block: Home, Up, ... Del
  Keypad,     // the numeric keypad
  Modifier,   // Shift, Ctrl, Alt
  Lock,       // Scroll Lock, Num Lock, Caps Lock
  Pause,
  PrintScreen,
};

struct KeyDef {
  const char* name;  // as written in key scripts and traces
  uint8_t scan;      // make code; the break code adds 80h
  KeyKind kind;
  char plain;        // character without Shift, 0 if none
  char shifted;      // character with Shift, 0 if none
};

// Which modifiers are held.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
};

// Looks a key up by its script name, case-insensitively; a single character
// names the key that carries it ("q", "5", "/", "?").
const KeyDef* findKey(std::string_view name);
const KeyDef* findKeyByScan(uint8_t scan, KeyKind preferred = KeyKind::Character);
// The key and Shift state that type this character on a US keyboard.
const KeyDef* keyForCharacter(char c, bool& needsShift);

// The BIOS key a press of `key` puts into the keyboard buffer, if any.
std::optional<BiosKey> biosKeyFor(const KeyDef& key, const Modifiers& mods);

// Whether a press of `key` with these modifiers types a character that a
// window or page takes from the keyboard layout (its own text input) rather
// than from the US keyboard's table.
bool charactersFromLayout(const KeyDef& key, const Modifiers& mods);

// A readable name of a BIOS key, for traces: "Enter", "F1", "Up", "Ctrl-C",
// or the character itself.
std::string biosKeyName(BiosKey key);

// Scan codes the programs refer to by name.
namespace scan {
inline constexpr uint8_t Esc = 0x01, Enter = 0x1C, LCtrl = 0x1D, LShift = 0x2A, RShift = 0x36,
                         LAlt = 0x38, Space = 0x39, F1 = 0x3B, NumLock = 0x45, ScrollLock = 0x46,
                         Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Center = 0x4C,
                         Right = 0x4D, End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
}

}  // namespace platform
