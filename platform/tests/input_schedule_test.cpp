/*
 * Tests how InputSchedule merges a scripted Schedule with live input posted by the host, and how
 * it decides from a KeyboardState when the next event is due. Each test drives the schedule by
 * hand. nextAt reports when the next event may be taken without changing anything, take removes
 * that event, and post adds live input stamped no earlier than the time passed with it. As the
 * tests use them, the constructor's three flags say whether the script ends the session, whether
 * the program reads keys one by one, and whether the script runs in a window where it can be a
 * demo. The later tests cover how a demo is cut short and how a used-up script ends the session.
 */
#include "platform/input_schedule.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The tests are the schedule's clock: each call says what time it is.
const KeyDef* key(const char* name) {
  // Records a non-fatal failure when the name is not in the key table, so a misspelt name fails
  // the test instead of passing silently; the null still goes into the event.
  const KeyDef* k = findKey(name);
  if (!k) ADD_FAILURE() << "no key " << name;
  return k;
}

// timed marks a recorded key that comes at its own time, even to a program that reads keys one by
// one.
InputEvent keyEvent(Counts at, const char* name, bool down, bool timed = false) {
  InputEvent e;
  e.at = at;
  e.key = key(name);
  e.down = down;
  e.timed = timed;
  return e;
}

// A character event carries a byte for the BIOS buffer and no key.
InputEvent character(Counts at, uint8_t ch) {
  InputEvent e;
  e.at = at;
  e.type = InputEvent::Type::Character;
  e.character = ch;
  return e;
}

Schedule script(std::vector<InputEvent> events, Counts end) {
  Schedule s;
  s.events = std::move(events);
  s.end = end;
  return s;
}

const KeyboardState kReady{};  // a program that takes any key at any time
// A program blocked on a key read, with no BIOS key left unread.
const KeyboardState kWaiting{.waitingForKey = true};

TEST(InputSchedule, ScriptAndLiveInputComeInTimeOrderTheScriptFirstOnATie) {
  InputSchedule s(script({keyEvent(100, "a", true), keyEvent(300, "a", false)}, 400), true, false, false);
  s.post(keyEvent(100, "b", true), 0);
  s.post(keyEvent(200, "b", false), 0);
  std::vector<std::pair<Counts, std::string>> order;
  // The condition and the body both call nextAt with the same time, which works only because
  // nextAt takes nothing; the loop stops when both queues are empty. The script has a at 100 and
  // 300 and the host posts b at 100 and 200, so at the tie at 100 the script's event goes first.
  for (Counts now = 0; s.nextAt(now, kReady) != kNever;) {
    now = s.nextAt(now, kReady);
    const InputEvent e = s.take(kReady).event;
    order.emplace_back(now, std::string(e.key->name) + (e.down ? " down" : " up"));
  }
  const std::vector<std::pair<Counts, std::string>> expected = {
      {100, "a down"}, {100, "b down"}, {200, "b up"}, {300, "a up"}};
  EXPECT_EQ(order, expected);
}

TEST(InputSchedule, AnEventIsNeverDueBeforeNowAndLiveInputIsStampedNoEarlier) {
  InputSchedule s(script({keyEvent(100, "a", true)}, 100), true, false, false);
  EXPECT_EQ(s.nextAt(0, kReady), 100u);
  EXPECT_EQ(s.nextAt(250, kReady), 250u);  // overdue: due at once
  InputSchedule live(Schedule{}, false, false, false);
  // The event says 10 but is posted at 500, so it is stamped 500: live input never lands before
  // the time it was posted.
  live.post(keyEvent(10, "b", true), 500);
  EXPECT_EQ(live.nextAt(500, kReady), 500u);
  EXPECT_EQ(live.take(kReady).event.at, 500u);
  EXPECT_EQ(live.nextAt(500, kReady), kNever);
}

// A program that reads keys one by one gets a scripted key only while it waits
// for one with nothing left to read; a recorded (timed) key comes at its time.
struct KeyWaitCase {
  const char* name;
  KeyboardState keyboard;
  bool timed;
  // Whether nextAt(0) should report the key at 50, rather than kNever.
  bool due;
};

class KeyWaitProgram : public ::testing::TestWithParam<KeyWaitCase> {};

TEST_P(KeyWaitProgram, GetsAScriptedKeyOnlyWhenItWaitsForOne) {
  const KeyWaitCase& c = GetParam();
  // A single key at 50, for a program marked as reading keys one by one; whether it is due depends
  // only on the keyboard state and the timed flag.
  InputSchedule s(script({keyEvent(50, "a", true, c.timed)}, 50), true, true, false);
  EXPECT_EQ(s.nextAt(0, c.keyboard), c.due ? 50u : kNever);
}

// The third case waits for a key but still has a BIOS key unread, so the scripted key holds back;
// the fourth is busy but recorded, so its key comes at 50 anyway.
INSTANTIATE_TEST_SUITE_P(Cases, KeyWaitProgram,
                         ::testing::Values(KeyWaitCase{"Waiting", kWaiting, false, true},
                                           KeyWaitCase{"Busy", kReady, false, false},
                                           KeyWaitCase{"WaitingWithAKeyUnread", {.waitingForKey = true, .biosKeys = true}, false, false},
                                           KeyWaitCase{"BusyButRecorded", kReady, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Otherwise the script types like a patient typist: while the BIOS buffer is
// full and the program reads keys only through it, a key press waits.
struct FullBufferCase {
  const char* name;
  InputEvent event;
  KeyboardState keyboard;
  bool due;
};

class FullBuffer : public ::testing::TestWithParam<FullBufferCase> {};

TEST_P(FullBuffer, HoldsBackWhatWouldTypeAKey) {
  const FullBufferCase& c = GetParam();
  // The program is not marked as reading keys one by one, so only the full-buffer rule can hold
  // the event at 10 back.
  InputSchedule s(script({c.event}, 10), true, false, false);
  EXPECT_EQ(s.nextAt(0, c.keyboard), c.due ? 10u : kNever);
}

// A key up and a key down with room always pass. A key down or a character into a full buffer
// waits, unless the program has its own scan-code handler.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullBuffer,
    ::testing::Values(FullBufferCase{"KeyDown", keyEvent(10, "a", true), {.biosKeys = true, .biosFull = true}, false},
                      FullBufferCase{"Character", character(10, 'a'), {.biosKeys = true, .biosFull = true}, false},
                      FullBufferCase{"KeyUp", keyEvent(10, "a", false), {.biosKeys = true, .biosFull = true}, true},
                      FullBufferCase{"KeyDownWithRoom", keyEvent(10, "a", true), {.biosKeys = true}, true},
                      FullBufferCase{"KeyDownToAHandler",
                                     keyEvent(10, "a", true),
                                     {.biosKeys = true, .biosFull = true, .scanHandler = true},
                                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputSchedule, TheUsersKeyEndsADemoReleasingTheScriptsKeysInReverse) {
  // LShift and then Left are down when the user's Space arrives at 30; the last flag set to true
  // makes the script a demo.
  InputSchedule s(script({keyEvent(10, "LShift", true), keyEvent(20, "Left", true), keyEvent(900, "Left", false)}, 1000),
                  true, false, true);
  EXPECT_TRUE(s.demo());
  s.take(kReady);
  s.take(kReady);
  s.post(keyEvent(30, "Space", true), 30);
  // The user's press comes back together with the script's held keys to release, newest first:
  // Left, then LShift.
  const InputSchedule::Next next = s.take(kReady);
  EXPECT_EQ(next.event.key, key("Space"));
  EXPECT_EQ(next.released, (std::vector<const KeyDef*>{key("Left"), key("LShift")}));
  EXPECT_FALSE(s.demo());
  // The rest of the script is gone and no longer ends the session.
  EXPECT_EQ(s.nextAt(30, kReady), kNever);
  EXPECT_EQ(s.scriptEndAt(30), kNever);
  EXPECT_FALSE(s.endedBy(5000));
}

TEST(InputSchedule, OnlyAKeyPressOfTheUserEndsADemo) {
  InputSchedule s(script({keyEvent(10, "a", true), keyEvent(900, "a", false)}, 1000), true, false, true);
  s.take(kReady);
  // A PrintScreen press and a key release from the user do not end the demo. Neither take releases
  // anything, and the script's release at 900 is still due.
  s.post(keyEvent(20, "PrintScreen", true), 20);
  s.post(keyEvent(30, "b", false), 20);
  EXPECT_TRUE(s.take(kReady).released.empty());
  EXPECT_TRUE(s.take(kReady).released.empty());
  EXPECT_TRUE(s.demo());
  EXPECT_EQ(s.nextAt(30, kReady), 900u);
}

TEST(InputSchedule, AScriptIsADemoOnlyInAWindowWhenItEndsTheSession) {
  const Schedule keys = script({keyEvent(10, "a", true)}, 10);
  // Only the first combination is a demo: it needs the script to end the session, the window flag
  // and a non-empty script.
  EXPECT_TRUE(InputSchedule(keys, true, false, true).demo());
  EXPECT_FALSE(InputSchedule(keys, true, false, false).demo());
  EXPECT_FALSE(InputSchedule(keys, false, false, true).demo());
  EXPECT_FALSE(InputSchedule(Schedule{}, true, false, true).demo());
}

TEST(InputSchedule, AUsedUpScriptEndsTheSessionWhenItsTimeHasPassed) {
  // One key at 10 and an end at 70, for a program not reading keys one by one, so the script ends
  // by time.
  InputSchedule s(script({keyEvent(10, "a", true)}, 70), true, false, false);
  EXPECT_EQ(s.scriptEndAt(0), kNever);  // an event is still to come
  EXPECT_FALSE(s.endedBy(100));
  s.take(kReady);
  // Once the last event is taken, the end is reported at 70, or at now once 70 has passed, as at
  // 90.
  EXPECT_EQ(s.scriptEndAt(10), 70u);
  EXPECT_EQ(s.scriptEndAt(90), 90u);
  EXPECT_FALSE(s.endedBy(69));
  // endedBy becomes true exactly at the end time of 70, and not one count before it.
  EXPECT_TRUE(s.endedBy(70));
  EXPECT_FALSE(s.usedUpAtKeyWait());
}

TEST(InputSchedule, AKeyWaitProgramsScriptEndsOnlyAtAKeyWaitWithNothingQueued) {
  // For a key-wait program the end has no time: scriptEndAt stays kNever. The script counts as
  // used up only when the program waits for a key with no scripted or live input left.
  InputSchedule s(script({keyEvent(10, "a", true)}, 10), true, true, false);
  EXPECT_FALSE(s.usedUpAtKeyWait());
  s.take(kWaiting);
  EXPECT_EQ(s.scriptEndAt(10), kNever);
  EXPECT_FALSE(s.endedBy(1000));
  s.post(keyEvent(20, "b", true), 10);
  EXPECT_FALSE(s.usedUpAtKeyWait());  // the host's key is still to come
  s.take(kWaiting);
  EXPECT_TRUE(s.usedUpAtKeyWait());
}

TEST(InputSchedule, AnUnscriptedSessionNeverEndsByItsScript) {
  // With the second flag false, the script never ends the session, whether the program waits for
  // keys or ends by time.
  InputSchedule s(script({keyEvent(10, "a", true)}, 10), false, true, false);
  s.take(kWaiting);
  EXPECT_FALSE(s.usedUpAtKeyWait());
  InputSchedule timedEnd(script({keyEvent(10, "a", true)}, 10), false, false, false);
  timedEnd.take(kReady);
  EXPECT_EQ(timedEnd.scriptEndAt(10), kNever);
  EXPECT_FALSE(timedEnd.endedBy(10));
}

}  // namespace
}  // namespace platform
