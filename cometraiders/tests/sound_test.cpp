// The sound sequences: notes held for their ticks, repeats, the end of a
// sequence, and the Q switch.
#include <gtest/gtest.h>

#include "cometraiders/game_over.h"
#include "cometraiders/ship.h"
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

// Where the main loop stops running the sequencer, the speaker is silenced: a
// note playing then would hold for as long as the loop stands still. No note of
// any sequence lasts longer than 64 ticks (70 ms).
struct StandStillCase {
  const char* name;
  const char* script;
  void (*run)(Raiders&);
};
void PrintTo(const StandStillCase& c, std::ostream* os) { *os << c.name; }

class StandStillSilenceTest : public ::testing::TestWithParam<StandStillCase> {};

TEST_P(StandStillSilenceTest, NoNoteHoldsWhileTheMainLoopStandsStill) {
  const StandStillCase& c = GetParam();
  Bench b(c.script, true);
  Raiders& g = *b.g;
  StartSequence(g, kSaucerSound);  // the saucer's tune: 32 ticks of rest, then 64-tick notes
  for (int i = 0; i < 40; ++i) {
    b.machine.waitTick();
    UpdateSequence(g);
  }
  ASSERT_EQ(g.sound.currentNote[-1].divisor, 2150);  // its first tone is sounding
  c.run(g);
  EXPECT_EQ(b.machine.speaker().port61() & 3, 0);
  EXPECT_EQ(g.sound.playing, 0);
  for (const std::string& line : b.Trace()) {
    if (line.rfind("tone ", 0) != 0) continue;
    const long ms = std::stol(line.substr(line.rfind(' ') + 1));
    EXPECT_LE(ms, 71) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, StandStillSilenceTest,
    ::testing::Values(
        // The last ship lost just after the saucer left: the game-over wait and
        // three seconds of typing the initials.
        StandStillCase{"GameOverAndInitials", "wait 3000 \"ABC\" Enter wait 100", [](Raiders& g) { GameOver(g); }},
        // A new ship's 16-row descent from its icon.
        StandStillCase{"NewShipDescent", "",
                       [](Raiders& g) {
                         g.ship().spare = 1;
                         g.ship().link = uint16_t(kFirstIconAddress + kIconSpacing);
                         ASSERT_FALSE(RespawnShip(g));
                         EXPECT_EQ(g.ship().y, 16);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cometraiders
