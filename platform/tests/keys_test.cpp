/*
 * Checks the key table: each named key's make code, the character and scan code the BIOS would
 * buffer for it under given modifiers, case-insensitive lookup by name, and the names the trace
 * gives to BIOS keys. KeyTable is a parameterised test over KeyCase rows. A negative ch marks a
 * key, such as a modifier, for which biosKeyFor returns nothing.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct KeyCase {
  const char* name;
  Modifiers mods;
  uint8_t scan;     // make code the program's handler sees
  int ch;           // BIOS character, -1 for no BIOS key
  uint8_t biosScan;
};
// Prints a case as its modifiers and its name, as in Shift+F1, since the same name appears with
// several modifier sets.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << (c.mods.shift ? "Shift+" : "") << (c.mods.ctrl ? "Ctrl+" : "") << (c.mods.alt ? "Alt+" : "")
      << (c.mods.numLock ? "NumLock+" : "") << c.name;
}

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, ScanCodeAndBiosKey) {
  const KeyCase& c = GetParam();
  const KeyDef* key = findKey(c.name);
  ASSERT_NE(key, nullptr) << c.name;
  EXPECT_EQ(key->scan, c.scan) << c.name;
  // The BIOS key depends on the modifiers as well as the key. F1 with Shift keeps make code 0x3B
  // but buffers scan 0x54, and F12 buffers 0x86 against its make code 0x58.
  auto bios = biosKeyFor(*key, c.mods);
  if (c.ch < 0) {
    EXPECT_FALSE(bios) << c.name;
  } else {
    ASSERT_TRUE(bios) << c.name;
    EXPECT_EQ(bios->ch, c.ch) << c.name;
    EXPECT_EQ(bios->scan, c.biosScan) << c.name;
  }
}

// Positional in the order shift, ctrl, alt, numLock, the same fields PrintTo reads.
const Modifiers kNone{}, kShift{true}, kCtrl{false, true}, kAlt{false, false, true}, kNum{false, false, false, true};

// Lookup ignores case, so "A" finds the same key as "a", and only kShift makes it type 'A'. Keypad
// 5 without Num Lock types nothing.
INSTANTIATE_TEST_SUITE_P(
    , KeyTable,
    ::testing::Values(KeyCase{"Esc", kNone, 0x01, 27, 0x01}, KeyCase{"Enter", kNone, 0x1C, 13, 0x1C},
                      KeyCase{"Backspace", kNone, 0x0E, 8, 0x0E}, KeyCase{"Space", kNone, 0x39, ' ', 0x39},
                      KeyCase{"a", kNone, 0x1E, 'a', 0x1E}, KeyCase{"A", kShift, 0x1E, 'A', 0x1E},
                      KeyCase{"c", kCtrl, 0x2E, 3, 0x2E}, KeyCase{"x", kAlt, 0x2D, 0, 0x2D},
                      KeyCase{"5", kShift, 0x06, '%', 0x06}, KeyCase{"/", kNone, 0x35, '/', 0x35},
                      KeyCase{".", kNone, 0x34, '.', 0x34}, KeyCase{"F1", kNone, 0x3B, 0, 0x3B},
                      KeyCase{"F3", kNone, 0x3D, 0, 0x3D}, KeyCase{"F10", kNone, 0x44, 0, 0x44},
                      KeyCase{"F1", kShift, 0x3B, 0, 0x54}, KeyCase{"F12", kNone, 0x58, 0, 0x86},
                      KeyCase{"Up", kNone, 0x48, 0, 0x48}, KeyCase{"Down", kNone, 0x50, 0, 0x50},
                      KeyCase{"Left", kNone, 0x4B, 0, 0x4B}, KeyCase{"Right", kNone, 0x4D, 0, 0x4D},
                      KeyCase{"PgUp", kNone, 0x49, 0, 0x49}, KeyCase{"PgDn", kNone, 0x51, 0, 0x51},
                      KeyCase{"Home", kNone, 0x47, 0, 0x47}, KeyCase{"Del", kNone, 0x53, 0, 0x53},
                      // the keypad: the grey keys' codes without Num Lock, digits with it
                      KeyCase{"KP8", kNone, 0x48, 0, 0x48}, KeyCase{"KP8", kNum, 0x48, '8', 0x48},
                      KeyCase{"KP5", kNone, 0x4C, -1, 0}, KeyCase{"KP+", kNone, 0x4E, '+', 0x4E},
                      KeyCase{"LShift", kNone, 0x2A, -1, 0}, KeyCase{"ScrollLock", kNone, 0x46, -1, 0},
                      KeyCase{"LCtrl", kNone, 0x1D, -1, 0}, KeyCase{"RAlt", kNone, 0x38, -1, 0}));

TEST(Keys, NamesAreCaseInsensitive) {
  EXPECT_EQ(findKey("enter"), findKey("ENTER"));
  EXPECT_EQ(findKey("pgdn"), findKey("PgDn"));
  EXPECT_EQ(findKey("Q"), findKey("q"));
  // F13 has no entry, so findKey returns null.
  EXPECT_EQ(findKey("F13"), nullptr);
}

// Control characters are named as Ctrl plus a letter, keys with character 0 by their scan code,
// and a byte with scan code 0 as the character it shows.
TEST(Keys, BiosKeyNamesForTheTrace) {
  EXPECT_EQ(biosKeyName({13, 0x1C}), "Enter");
  EXPECT_EQ(biosKeyName({0, 0x3B}), "F1");
  EXPECT_EQ(biosKeyName({0, 0x44}), "F10");
  EXPECT_EQ(biosKeyName({0, 0x48}), "Up");
  EXPECT_EQ(biosKeyName({3, 0x2E}), "Ctrl-C");
  EXPECT_EQ(biosKeyName({'a', 0x1E}), "a");
  EXPECT_EQ(biosKeyName({0x8A, 0}), "è");
}

}  // namespace
}  // namespace platform
