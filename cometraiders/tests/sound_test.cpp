// The sound sequences: notes held for their ticks, repeats, the end of a
// sequence, and the Q switch.
#include <gtest/gtest.h>

#include "cometraiders/sound.h"
#include "test_support.h"

namespace cometraiders {
namespace {

using testing::Bench;

struct Played {
  uint64_t tick;
  uint16_t divisor;
  bool operator==(const Played&) const = default;
};

// Runs UpdateSequence once a tick until the sequence ends; returns the notes
// as they were played, with the tick each began.
std::vector<Played> PlayToTheEnd(Bench& b, const Sequence& sequence) {
  Raiders& g = *b.g;
  const uint64_t start = b.machine.tickCount();
  std::vector<Played> played;
  StartSequence(g, sequence);
  const Note* last = g.sound.currentNote;
  played.push_back({0, last[-1].divisor});
  while (g.sound.playing) {
    b.machine.waitTick();
    UpdateSequence(g);
    if (g.sound.playing && g.sound.currentNote != last) {
      last = g.sound.currentNote;
      played.push_back({b.machine.tickCount() - start, last[-1].divisor});
    }
    if (b.machine.tickCount() - start > 10000) break;
  }
  played.push_back({b.machine.tickCount() - start, 0});  // the end
  return played;
}

TEST(Sound, BlockedPlaysItsThreeNotesFiveTimes) {
  Bench b;
  std::vector<Played> played = PlayToTheEnd(b, kBlockedSound);
  std::vector<Played> expected;
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < 3; ++i) expected.push_back({uint64_t(6 * r + 2 * i), uint16_t(i == 0 ? 3900 : i == 1 ? 1000 : 1500)});
  expected.push_back({30, 0});
  EXPECT_EQ(played, expected);
  EXPECT_EQ(b.machine.speaker().port61() & 3, 0);  // the speaker is off at the end
}

TEST(Sound, NotesLastTheirTicksAndTheSequenceRepeats) {
  Bench b;
  std::vector<Played> played = PlayToTheEnd(b, kSaucerSound);
  ASSERT_EQ(played.size(), 9u);
  const uint16_t divisors[] = {10, 2150, 1900, 10};
  const uint64_t starts[] = {0, 32, 96, 160};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(played[4 * r + i], (Played{224u * r + starts[i], divisors[i]}));
  EXPECT_EQ(played[8].tick, 448u);
}

TEST(Sound, NotesReachTheSpeakerAndTheTrace) {
  Bench b("", true);
  Raiders& g = *b.g;
  StartSequence(g, kMarchSound);
  EXPECT_EQ(b.machine.speaker().port61() & 3, 3);
  EXPECT_NEAR(b.machine.speaker().state().hz, 1193182.0 / 65536, 0.01);  // divisor 0 counts as 65 536
  PlayToTheEnd(b, kHitSound);  // replaces the march click
  const auto trace = b.Trace();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0], "tone 18 0");      // the click, cut short
  EXPECT_EQ(trace[1], "tone 663 2");     // 1 193 182 / 1800, two ticks
  EXPECT_EQ(trace.back(), "tone 4679 2");  // divisor 255 last
}

TEST(Sound, StartSequenceIfIdleLeavesAPlayingSequence) {
  Bench b;
  Raiders& g = *b.g;
  StartSequence(g, kLaunchSound);
  StartSequenceIfIdle(g, kSaucerSound);
  EXPECT_EQ(g.sound.firstNote->divisor, 1000);
  StartSequence(g, kSaucerSound);
  EXPECT_EQ(g.sound.firstNote->divisor, 10);
}

TEST(Sound, QStopsAPlayingSequenceAtTheNextPassAndKeepsNewOnesSilent) {
  Bench b;
  Raiders& g = *b.g;
  StartSequence(g, kLaunchSound);
  RaidersKeyboardInterrupt(g, 0x10);  // Q pressed
  RaidersKeyboardInterrupt(g, 0x90);
  EXPECT_EQ(g.sound.playing, 1);  // not before the next pass
  EXPECT_EQ(b.machine.speaker().port61() & 3, 3);
  UpdateSequence(g);
  EXPECT_EQ(g.sound.playing, 0);
  EXPECT_EQ(b.machine.speaker().port61() & 3, 0);
  StartSequence(g, kHitSound);
  EXPECT_EQ(g.sound.playing, 0);
  EXPECT_EQ(b.machine.speaker().port61() & 3, 0);
  RaidersKeyboardInterrupt(g, 0x10);  // Q again: sound on
  StartSequence(g, kHitSound);
  EXPECT_EQ(g.sound.playing, 1);
}

}  // namespace
}  // namespace cometraiders
