// Game controllers as keys: buttons, the pad and stick, triggers, a controller
// going away, and the user's own bindings from the settings file.
#include "platform/gamepad_map.h"

#include <gtest/gtest.h>

#include "platform/settings.h"

namespace platform {
namespace {

using C = PadControl;

std::string Keys(const std::vector<PadKey>& keys) {
  std::string s;
  for (const PadKey& k : keys) s += (k.down ? "+" : "-") + k.key + " ";
  return s;
}

const PadBindings kTwoShips = {{1, C::A, "e"}, {1, C::Left, "a"}, {1, C::Up, "s"}, {1, C::LeftTrigger, "z"},
                               {2, C::A, "KP9"}, {2, C::Left, "KP4"}};

TEST(PadTranslator, ButtonsPressAndReleaseTheirKeysPerPad) {
  PadTranslator t(kTwoShips);
  std::vector<PadKey> out;
  t.button(1, C::A, true, out);
  t.button(2, C::A, true, out);
  t.button(1, C::A, true, out);  // no second press while held
  t.button(1, C::A, false, out);
  t.button(1, C::B, true, out);  // not bound: no key
  EXPECT_EQ(Keys(out), "+e +KP9 -e ");
}

TEST(PadTranslator, AStickPushedPastHalfWayHoldsItsDirectionWithoutChatter) {
  PadTranslator t(kTwoShips);
  std::vector<PadKey> out;
  t.axis(1, 0, -10000, out);  // a little: nothing
  EXPECT_EQ(Keys(out), "");
  t.axis(1, 0, -20000, out);  // past half-way: left
  t.axis(1, 0, -12000, out);  // back a little, still past a third: held
  EXPECT_EQ(Keys(out), "+a ");
  t.axis(1, 0, -5000, out);  // under a third: let go
  t.axis(1, 1, -32768, out);  // up
  t.axis(1, 2, 32767, out);   // left trigger
  EXPECT_EQ(Keys(out), "+a -a +s +z ");
}

TEST(PadTranslator, TheDirectionalPadAndTheStickAreTheSameDirections) {
  PadTranslator t(kTwoShips);
  std::vector<PadKey> out;
  t.button(2, C::Left, true, out);
  t.button(2, C::Left, false, out);
  EXPECT_EQ(Keys(out), "+KP4 -KP4 ");
}

TEST(PadTranslator, AControllerThatGoesAwayLetsGoOfEverythingItHeld) {
  PadTranslator t(kTwoShips);
  std::vector<PadKey> out;
  t.button(1, C::A, true, out);
  t.axis(1, 1, -32768, out);
  t.button(2, C::A, true, out);
  out.clear();
  t.removed(1, out);
  EXPECT_EQ(Keys(out), "-e -s ");
  out.clear();
  t.button(1, C::A, true, out);  // plugged in again: plays as before
  EXPECT_EQ(Keys(out), "+e ");
}

TEST(PadBindings, TheUsersChangesFromTheSettingsFileWin) {
  Settings s;
  std::string error;
  ASSERT_TRUE(ParseSettings("pad1.a = Space\npad2.lb = F5\n", s, error)) << error;
  PadBindings b = withChanges(kTwoShips, s.pads);
  EXPECT_EQ(findBinding(b, 1, C::A)->key, "Space");
  EXPECT_EQ(findBinding(b, 2, C::LeftShoulder)->key, "F5");
  EXPECT_EQ(findBinding(b, 2, C::A)->key, "KP9");
  EXPECT_EQ(FormatSettings(s), "pad1.a = Space\npad2.lb = F5\n");
  for (auto [text, expected] : {std::pair{"pad1.z = Space", "line 1: a controller has no \"z\""},
                                std::pair{"pad2.a = Spaceship", "line 1: no key is called \"Spaceship\""},
                                std::pair{"pad3.a = Space", "line 1: no setting is called \"pad3.a\""}}) {
    EXPECT_FALSE(ParseSettings(text, s, error)) << text;
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
}  // namespace platform
