#include <gtest/gtest.h>

#include "platform/machine.h"

namespace platform {
namespace {

ProgramInfo gameInfo() { return ProgramInfo{"test", "1", "", {"default"}, 1310, false, {}}; }

MachineOptions unscripted() {
  MachineOptions o;
  o.scripted = false;
  return o;
}

// Over an hour of virtual time the tick count is exactly what the divisor gives,
// whatever the size of the steps the program lets time pass in.
TEST(VirtualClock, TicksAtExactRateOverALongSpan) {
  for (uint32_t divisor : {1310u, 16390u}) {
    Host host;
    Machine m(gameInfo(), unscripted(), host);
    uint64_t handled = 0;
    m.setTimer(divisor, [&] { ++handled; });
    const Counts hour = Counts(3600) * kPitHz;
    Counts step = divisor / 3 + 7;  // passes that do not line up with ticks
    while (m.now() + step <= hour) m.advance(step);
    m.advanceTo(hour);
    EXPECT_EQ(handled, hour / divisor) << divisor;
    EXPECT_EQ(m.tickCount(), handled);
  }
  // 910.83 Hz for one hour
  EXPECT_EQ(Counts(3600) * kPitHz / 1310, 3278973u);
}

TEST(VirtualClock, WaitTickRunsExactlyOneTick) {
  Host host;
  Machine m(gameInfo(), unscripted(), host);
  int ticks = 0;
  m.setTimer(16390, [&] { ++ticks; });
  m.advance(100);
  m.waitTick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(m.now(), 16390u);
  m.waitTick();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(m.now(), 2u * 16390u);
}

TEST(VirtualClock, DelayCountsMilliseconds) {
  Host host;
  Machine m(ProgramInfo{"t", "1", "", {}, 0, true, {}}, unscripted(), host);
  m.delayMs(1000);
  EXPECT_EQ(m.now(), Counts(kPitHz));
}

TEST(VirtualClock, TimeOfDayStartsAtTheSeed) {
  Host host;
  MachineOptions o = unscripted();
  o.seed = 123456;
  Machine m(gameInfo(), o, host);
  EXPECT_EQ(m.timeOfDayTicks(), 123456u);
  m.advance(65536 * 10);
  EXPECT_EQ(m.timeOfDayTicks(), 123466u);
}

}  // namespace
}  // namespace platform
