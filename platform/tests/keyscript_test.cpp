/*
 * Tests the key-script language. parseKeyScript turns text into ScriptSteps, or fills a
 * ScriptError with the line and the offending token. scheduleKeyScript then turns steps into a
 * Schedule of timed key events. Steps press keys, hold or release them, type quoted text, wait and
 * take screenshots, and text after # to the end of the line is ignored, quotes included. Timing
 * depends on scheduleKeyScript's second argument: with 1000 each press lasts two ticks, and with 0
 * it takes no time.
 */
#include "platform/keyscript.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyScript, ParsesEveryTokenKind) {
  ScriptError error;
  auto steps = parseKeyScript(
      "Enter F10 down KP8 up kp8  # a comment with \"quotes\"\n"
      "\"a \\\"b\\\" \\\\\" wait 250 shot out.png Ctrl-C Ctrl-Alt-Del q / ?\n",
      error);
  ASSERT_TRUE(steps) << error.message;
  ASSERT_EQ(steps->size(), 12u);
  using T = ScriptStep::Type;
  EXPECT_EQ((*steps)[0].type, T::Press);
  EXPECT_STREQ((*steps)[0].keys[0]->name, "Enter");
  EXPECT_STREQ((*steps)[1].keys[0]->name, "F10");
  EXPECT_EQ((*steps)[2].type, T::Down);
  EXPECT_STREQ((*steps)[2].keys[0]->name, "KP8");
  EXPECT_EQ((*steps)[3].type, T::Up);
  EXPECT_STREQ((*steps)[3].keys[0]->name, "KP8");
  EXPECT_EQ((*steps)[4].type, T::Text);
  EXPECT_EQ((*steps)[4].text, "a \"b\" \\");
  // The text token sits on the script's second line, and each step keeps the line where it starts.
  EXPECT_EQ((*steps)[4].line, 2);
  EXPECT_EQ((*steps)[5].type, T::Wait);
  EXPECT_EQ((*steps)[5].amount, 250u);
  EXPECT_EQ((*steps)[6].type, T::Shot);
  EXPECT_EQ((*steps)[6].text, "out.png");
  ASSERT_EQ((*steps)[7].keys.size(), 2u);
  // A chord becomes one step that holds every key, modifiers first, with Ctrl read as the left
  // Ctrl key.
  EXPECT_STREQ((*steps)[7].keys[0]->name, "LCtrl");
  EXPECT_STREQ((*steps)[7].keys[1]->name, "c");
  ASSERT_EQ((*steps)[8].keys.size(), 3u);
  EXPECT_STREQ((*steps)[8].keys[2]->name, "Del");
  EXPECT_STREQ((*steps)[9].keys[0]->name, "q");
  EXPECT_STREQ((*steps)[10].keys[0]->name, "/");
  EXPECT_STREQ((*steps)[11].keys[0]->name, "/");  // '?' is on the '/' key
}

struct BadScript {
  const char* text;
  int line;
  const char* mentions;
};
// Prints the script text quoted and escaped, so a failing case shows its newlines.
void PrintTo(const BadScript& b, std::ostream* os) { *os << ::testing::PrintToString(std::string(b.text)); }

class KeyScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(KeyScriptErrors, NamesTheTokenAndItsLine) {
  ScriptError error;
  EXPECT_FALSE(parseKeyScript(GetParam().text, error));
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_NE(error.message.find(GetParam().mentions), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(, KeyScriptErrors,
                         ::testing::Values(BadScript{"Enter\n\nF13", 3, "F13"},
                                           BadScript{"Esc\n  Frobnicate # no such key", 2, "Frobnicate"},
                                           BadScript{"wait ten", 1, "ten"},
                                           BadScript{"down Hyper", 1, "Hyper"},
                                           BadScript{"Enter\n\"open text", 2, "unterminated"},
                                           BadScript{"F1 wait", 1, "wait"}));

TEST(KeyScript, LowerCaseDownAndUpAreCommandsOtherwiseKeys) {
  ScriptError error;
  // Only lower-case down and up are commands, and each takes the next token as its key. Down and
  // UP name arrow keys, so six tokens give four steps.
  auto steps = parseKeyScript("Down down Up UP up Down", error);
  ASSERT_TRUE(steps) << error.message;
  ASSERT_EQ(steps->size(), 4u);
  EXPECT_EQ((*steps)[0].type, ScriptStep::Type::Press);
  EXPECT_STREQ((*steps)[0].keys[0]->name, "Down");
  EXPECT_EQ((*steps)[1].type, ScriptStep::Type::Down);
  EXPECT_STREQ((*steps)[1].keys[0]->name, "Up");
  EXPECT_EQ((*steps)[2].type, ScriptStep::Type::Press);
  EXPECT_STREQ((*steps)[2].keys[0]->name, "Up");
  EXPECT_EQ((*steps)[3].type, ScriptStep::Type::Up);
  EXPECT_STREQ((*steps)[3].keys[0]->name, "Down");
}

TEST(KeyScript, GamesHoldEachKeyForTwoTicks) {
  ScriptError error;
  auto steps = parseKeyScript("Space wait 10 \"A\"", error);
  ASSERT_TRUE(steps);
  // 1000 counts per tick: Space goes down at 0 and up at 2000, and wait 10 moves on to 12000. "A"
  // then gives four events starting with LShift down and a down, the last at 14000, which is also
  // the schedule's end.
  Schedule s = scheduleKeyScript(*steps, 1000);
  ASSERT_EQ(s.events.size(), 6u);
  EXPECT_EQ(s.events[0].at, 0u);  // Space down
  EXPECT_TRUE(s.events[0].down);
  EXPECT_EQ(s.events[1].at, 2000u);  // Space up after two ticks
  EXPECT_FALSE(s.events[1].down);
  EXPECT_STREQ(s.events[2].key->name, "LShift");  // "A" needs Shift, 10 ticks later
  EXPECT_EQ(s.events[2].at, 12000u);
  EXPECT_STREQ(s.events[3].key->name, "a");
  EXPECT_EQ(s.events[5].at, 14000u);
  EXPECT_EQ(s.end, 14000u);
}

TEST(KeyScript, MillisecondScriptsPressAtOnce) {
  ScriptError error;
  auto steps = parseKeyScript("F1 wait 250 F3 \"é\"", error);
  ASSERT_TRUE(steps);
  // With 0, each key's release comes at its press, so F1's release is at 0. The wait counts
  // milliseconds, converted by millisecondsToCounts.
  Schedule s = scheduleKeyScript(*steps, 0);
  ASSERT_EQ(s.events.size(), 5u);
  EXPECT_EQ(s.events[1].at, 0u);
  EXPECT_EQ(s.events[2].at, millisecondsToCounts(250));
  // A character without a key of its own goes straight to the BIOS buffer.
  EXPECT_EQ(s.events[4].type, InputEvent::Type::Character);
  EXPECT_EQ(s.events[4].character, 0x82);
}

}  // namespace
}  // namespace platform
