#include "platform/pacer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/time_of_day.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A wall clock the test moves by hand.
struct HandClock {
  Pacer::WallTime now = Pacer::WallTime{} + 1h;
  Pacer::ClockSource source() {
    return [this] { return now; };
  }
};

constexpr Counts countsOf(std::chrono::microseconds d) { return Counts(d.count()) * kPitHz / 1000000; }

// A pacer started at the hand clock's present.
struct PacerTest : ::testing::Test {
  HandClock clock;
  Pacer pacer{clock.source()};
  void SetUp() override { pacer.start(); }
};

TEST_F(PacerTest, VirtualTimeRunsWithTheWallClock) {
  EXPECT_EQ(pacer.virtualNow(), 0u);
  clock.now += 1s;
  EXPECT_NEAR(double(pacer.virtualNow()), double(kPitHz), 1.0);
  clock.now += 250ms;
  EXPECT_NEAR(double(pacer.virtualNow()), kPitHz * 1.25, 1.0);
  // And back: a virtual time is due at its wall time.
  const auto due = pacer.wallOf(kPitHz * 3);
  EXPECT_NEAR(std::chrono::duration<double>(due - (clock.now - 1250ms)).count(), 3.0, 1e-6);
}

TEST_F(PacerTest, VirtualTimeBeforeTheStartIsZero) {
  EXPECT_EQ(pacer.virtualOf(clock.now - 5s), 0u);
}

TEST_F(PacerTest, ProgramLessThanASliceAheadRunsOn) {
  EXPECT_EQ(pacer.step(0).sleep, 0ms);
  EXPECT_EQ(pacer.step(countsOf(9ms)).sleep, 0ms);
}

TEST_F(PacerTest, ProgramAheadSleepsForWhatItIsAhead) {
  EXPECT_EQ(pacer.step(countsOf(10ms) + 2).sleep, 10ms);
  EXPECT_EQ(pacer.step(countsOf(15ms) + 2).sleep, 15ms);
}

// A long sleep ends at the next display frame (the frame due now is looked at
// before it), rounded up to whole milliseconds.
TEST_F(PacerTest, LongSleepsAreCutIntoSlices) {
  EXPECT_EQ(pacer.step(countsOf(500ms)).sleep, 17ms);
  EXPECT_LE(pacer.step(countsOf(500ms)).sleep, Pacer::kLongestSleep);
  pacer.looked(clock.now);
  clock.now += 5ms;
  EXPECT_EQ(pacer.step(countsOf(500ms)).sleep, 12ms);  // 11.7 ms to the next frame
  clock.now += 11ms;
  EXPECT_EQ(pacer.step(countsOf(500ms)).sleep, 1ms);
}

// A program at the next game tick sleeps until, within one slice, the tick is
// due, and never past it.
TEST_F(PacerTest, SleepsUntilTheNextTickAndNotPastIt) {
  constexpr Counts kTick = 16390;  // 13.7 ms
  for (Counts programTime : {kTick, 5 * kTick, 9 * kTick}) {
    const Pacer::WallTime due = pacer.wallOf(programTime);
    int sleeps = 0;
    for (auto s = pacer.step(programTime).sleep; s > 0ms; s = pacer.step(programTime).sleep) {
      clock.now += s;
      ASSERT_LT(++sleeps, 100);
    }
    EXPECT_LE(clock.now, due);
    EXPECT_LT(due - clock.now, Pacer::kSleepSlice);
  }
}

TEST_F(PacerTest, ProgramBehindLessThanTheLimitIsNotCaughtUp) {
  clock.now += 1s;
  const Counts behind = kPitHz - countsOf(200ms);
  EXPECT_EQ(pacer.step(behind).sleep, 0ms);
  // The wall clock still says where the program should be.
  EXPECT_NEAR(double(pacer.virtualNow()), double(kPitHz), 1.0);
}

TEST_F(PacerTest, ProgramFarBehindCarriesOnFromThePresent) {
  clock.now += 1s;
  const Counts behind = kPitHz - countsOf(300ms);
  EXPECT_EQ(pacer.step(behind).sleep, 0ms);
  // The backlog is dropped: the present is now the program's time, and the
  // clock runs on from there.
  EXPECT_EQ(pacer.virtualNow(), behind);
  clock.now += 100ms;
  EXPECT_NEAR(double(pacer.virtualNow()), double(behind + countsOf(100ms)), 1.0);
  EXPECT_EQ(pacer.step(behind + countsOf(100ms)).sleep, 0ms);
}

TEST_F(PacerTest, InputIsStampedAfterTheProgramsMoment) {
  clock.now += 50ms;
  // The wall clock is ahead of the program: input comes at the wall clock's time.
  EXPECT_NEAR(double(pacer.inputTime(countsOf(20ms))), double(countsOf(50ms)), 1.0);
  // The program is ahead, or exactly on time: never at its own moment, never before.
  EXPECT_EQ(pacer.inputTime(countsOf(80ms)), countsOf(80ms) + 1);
  const Counts now = pacer.virtualNow();
  EXPECT_EQ(pacer.inputTime(now), now + 1);
}

TEST_F(PacerTest, AWaitForInputEndsNoEarlierThanTheProgram) {
  clock.now += 50ms;
  EXPECT_NEAR(double(pacer.inputArrived(countsOf(20ms))), double(countsOf(50ms)), 1.0);
  EXPECT_EQ(pacer.inputArrived(countsOf(80ms)), countsOf(80ms));
}

// Whatever the wall clock and the program do, the times input and waits are
// given never lie before the program's own time.
TEST_F(PacerTest, TimeNeverGoesBackForTheProgram) {
  std::mt19937 random(19);
  Counts program = 0;
  for (int i = 0; i < 5000; ++i) {
    clock.now += std::chrono::microseconds(random() % 40000);
    program += random() % countsOf(30ms);
    const Pacer::Step step = pacer.step(program);
    ASSERT_LE(step.sleep, Pacer::kLongestSleep);
    ASSERT_GT(pacer.inputTime(program), program);
    ASSERT_GE(pacer.inputArrived(program), program);
    // After a step the program is never left more than the limit behind.
    ASSERT_LE(clock.now - pacer.wallOf(program), Pacer::kCatchUpLimit + 1us);
    clock.now += step.sleep;
  }
}

TEST_F(PacerTest, InputIsFetchedEveryPumpInterval) {
  EXPECT_TRUE(pacer.step(0).pumpDue);
  pacer.pumped();
  EXPECT_FALSE(pacer.step(0).pumpDue);
  clock.now += Pacer::kPumpInterval;
  EXPECT_FALSE(pacer.step(countsOf(2ms)).pumpDue);
  clock.now += 1us;
  EXPECT_TRUE(pacer.step(countsOf(2ms)).pumpDue);
}

TEST_F(PacerTest, ThePictureIsLookedAtOnceAFrame) {
  EXPECT_TRUE(pacer.frameDue(clock.now));
  pacer.looked(clock.now);
  EXPECT_FALSE(pacer.frameDue(clock.now + 16ms));
  EXPECT_TRUE(pacer.frameDue(clock.now + Pacer::kFrameInterval));
}

// A frame that falls due while the program may still run ahead is looked at
// once it has: the picture then holds the ticks up to a slice ahead of the
// clock, so a tick just after the frame is not left for the next one.
TEST_F(PacerTest, AFrameIsLookedAtOnceTheProgramHasRunAhead) {
  pacer.looked(clock.now);
  clock.now += Pacer::kFrameInterval;
  const Counts present = pacer.virtualNow();
  ASSERT_TRUE(pacer.frameDue(clock.now));
  EXPECT_FALSE(pacer.step(present + countsOf(5ms)).look);  // runs on first
  EXPECT_TRUE(pacer.step(present + countsOf(12ms)).look);  // about to sleep
  EXPECT_TRUE(pacer.step(present).look);                   // exactly on time: nothing to run ahead
  clock.now += 100ms;
  EXPECT_TRUE(pacer.step(countsOf(95ms)).look);   // behind the clock
  // A program that stays a little ahead without ever getting a slice ahead is
  // looked at a slice after the frame at the latest.
  pacer.looked(clock.now);
  clock.now += Pacer::kFrameInterval;
  EXPECT_FALSE(pacer.step(pacer.virtualNow() + countsOf(3ms)).look);
  clock.now += Pacer::kSleepSlice;
  EXPECT_TRUE(pacer.step(pacer.virtualNow() + countsOf(3ms)).look);
  // No frame due: no look, however far ahead.
  pacer.looked(clock.now);
  EXPECT_FALSE(pacer.step(pacer.virtualNow() + countsOf(15ms)).look);
}

// Looks that come a little late (a sleep rounded up, a wake-up that took its
// time) keep the beat: 600 of them take ten seconds, not more.
TEST_F(PacerTest, ThePictureIsLookedAtSixtyTimesASecond) {
  const Pacer::WallTime start = clock.now;
  pacer.looked(clock.now);
  for (int look = 0; look < 600; ++look) {
    while (!pacer.frameDue(clock.now)) clock.now += 1ms;
    pacer.looked(clock.now);
  }
  EXPECT_NEAR(std::chrono::duration<double>(clock.now - start).count(), 10.0, 0.002);
  // After a long stop, or a look more than half a frame late, the beat starts
  // again from the look: no second look follows it at once.
  for (auto late : {std::chrono::microseconds(1s), std::chrono::microseconds(10ms)}) {
    while (!pacer.frameDue(clock.now)) clock.now += 1ms;
    clock.now += late;
    pacer.looked(clock.now);
    EXPECT_FALSE(pacer.frameDue(clock.now + 16ms));
    EXPECT_TRUE(pacer.frameDue(clock.now + Pacer::kFrameInterval));
  }
}

TEST_F(PacerTest, AWaitWithoutADeadlineBlocksUntilAnEvent) {
  EXPECT_EQ(pacer.eventTimeoutMs(kNever, false), Pacer::kUntilEvent);
  // With the audio output open it wakes now and then to see to it.
  EXPECT_EQ(pacer.eventTimeoutMs(kNever, true), Pacer::kAudioWakeMs);
}

TEST_F(PacerTest, AWaitEndsAtItsDeadline) {
  const Counts deadline = countsOf(30ms) + 2;  // just after 30 ms
  // Rounded up, so that the wait does not wake just before the deadline.
  EXPECT_EQ(pacer.eventTimeoutMs(deadline, false), 31);
  EXPECT_EQ(pacer.eventTimeoutMs(deadline, true), 31);
  clock.now = pacer.wallOf(deadline) - 1us;
  EXPECT_EQ(pacer.eventTimeoutMs(deadline, false), 1);
  clock.now = pacer.wallOf(deadline);
  EXPECT_EQ(pacer.eventTimeoutMs(deadline, false), std::nullopt);
  clock.now += 1s;
  EXPECT_EQ(pacer.eventTimeoutMs(deadline, true), std::nullopt);
}

TEST(TimeOfDay, CountsTheTimersSlowestTicksSinceMidnight) {
  EXPECT_EQ(timeOfDayTicks(0), 0u);
  EXPECT_EQ(timeOfDayTicks(3600), 65543u);  // 18.2065 ticks a second
  EXPECT_EQ(timeOfDayTicks(86399), 1573024u);
}

}  // namespace
}  // namespace platform
