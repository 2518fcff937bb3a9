// The sound update: which tone each flag plays, tick by tick.
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "starduel/sound.h"

namespace starduel {
namespace {

// heardDivisor turns the sounding frequency back into a divisor for failure messages; isDivisor
// compares the frequency exactly against platform::kPitHz / d.
class SoundTest : public GameTest {
 protected:
  const platform::SpeakerState& speaker() { return machine.speaker().state(); }
  // The divisor of the tone that sounds, or 0 when the speaker is silent.
  uint32_t heardDivisor() {
    if (!speaker().toneOn()) return 0;
    return uint32_t(std::lround(platform::kPitHz / speaker().hz));
  }
  bool isDivisor(uint32_t d) { return speaker().toneOn() && speaker().hz == double(platform::kPitHz) / d; }
};

// The two counters are summed, so 10 + 20 = 30 gives divisor 7680; the same rule holds for 1 and
// for 64.
TEST_F(SoundTest, HyperspaceDivisorIsTheSumOfBothCountersTimes256) {
  g.soundFlags = kSoundHyperspace;
  g.hyperCounterLeft = 10;
  g.hyperCounterRight = 20;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(30 * 256));  // 155 Hz
  g.hyperCounterLeft = 1, g.hyperCounterRight = 0;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(256));  // 4661 Hz
  g.hyperCounterLeft = 64;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(64 * 256));  // 72.8 Hz
}

// On tick t the divisor is (256 - 8t) * 8, so tick 1 gives 1984 and tick 16 gives 1024. The 17th
// update silences the speaker and clears every flag and the counter, the warning flag included.
TEST_F(SoundTest, PhaserSweepsUpForSixteenTicksThenStops) {
  g.soundFlags = kSoundWarning;  // a warning tone is cut off by the phaser's end
  StartPhaserSound(g);
  for (int tick = 1; tick <= 16; ++tick) {
    UpdateSound(g);
    EXPECT_TRUE(isDivisor(uint32_t(256 - 8 * tick) * 8)) << "tick " << tick << " heard " << heardDivisor();
  }
  EXPECT_TRUE(isDivisor(1024));  // 1165 Hz at the top
  UpdateSound(g);
  EXPECT_FALSE(speaker().toneOn());
  EXPECT_EQ(g.soundFlags, 0);
  EXPECT_EQ(g.soundCounter, 0);
}

// Divisor 1984 is the phaser's first step, 248 * 8.
TEST_F(SoundTest, PhaserStartsAt601Hz) {
  StartPhaserSound(g);
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(1984));
  EXPECT_NEAR(speaker().hz, 601.4, 0.1);
}

// The photon plays divisor 128 on two updates; the third update brings silence and clears the
// flags.
TEST_F(SoundTest, PhotonClickLastsTwoTicks) {
  g.soundFlags = kSoundPhoton;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(128));
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(128));
  UpdateSound(g);
  EXPECT_FALSE(speaker().toneOn());
  EXPECT_EQ(g.soundFlags, 0);
}

// Bit 5 of tickCount picks the divisor: when it is clear (64, 65, 128) the divisor is 1024, and
// when it is set (96, 127) it is 2048.
TEST_F(SoundTest, WarningAlternatesEvery32Ticks) {
  g.soundFlags = kSoundWarning;
  g.tickCount = 64;  // bit 5 clear
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(1024));
  g.tickCount = 65;  // the tone holds in between
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(1024));
  g.tickCount = 96;  // bit 5 set
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(2048));
  g.tickCount = 127;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(2048));
  g.tickCount = 128;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(1024));
}

// Over 50 updates the explosion keeps sounding between about 18.2 and 145.7 Hz and changes pitch
// on more than 40 of them.
TEST_F(SoundTest, TorpedoExplosionRumblesLow) {
  g.soundFlags = kSoundTorpedoExplosion;
  double last = 0;
  int changes = 0;
  for (int tick = 0; tick < 50; ++tick) {
    UpdateSound(g);
    ASSERT_TRUE(speaker().toneOn());
    EXPECT_LE(speaker().hz, 145.7);
    EXPECT_GE(speaker().hz, 18.2);
    changes += speaker().hz != last;
    last = speaker().hz;
  }
  EXPECT_GT(changes, 40);
}

// Each step removes the highest flag. Hyperspace wins at 5 * 256, then the phaser's first step at
// 248 * 8, then the photon's 128 once the counter is reset to 0.
TEST_F(SoundTest, PriorityHyperspaceOverPhaserOverPhotonOverWarning) {
  g.soundFlags = kSoundHyperspace | kSoundPhaser | kSoundPhoton | kSoundWarning;
  g.hyperCounterLeft = 5;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(5 * 256));
  g.soundFlags = kSoundPhaser | kSoundPhoton | kSoundWarning | kSoundTorpedoExplosion;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(248 * 8));
  g.soundFlags = kSoundPhoton | kSoundWarning;
  g.soundCounter = 0;
  UpdateSound(g);
  EXPECT_TRUE(isDivisor(128));
}

// With soundOn at 0 the update silences the speaker and drops the flags; with the flags at 0 it
// also stops a tone started directly by Tone.
TEST_F(SoundTest, SoundOffAndNoFlagsSilence) {
  g.soundFlags = kSoundPhoton;
  UpdateSound(g);
  ASSERT_TRUE(speaker().toneOn());
  g.soundOn = 0;
  UpdateSound(g);
  EXPECT_FALSE(speaker().toneOn());
  EXPECT_EQ(g.soundFlags, 0);
  g.soundOn = 1;
  Tone(g, 1000);
  UpdateSound(g);  // flags 0
  EXPECT_FALSE(speaker().toneOn());
}

// With the ship-explosion flag set, the update neither changes port 61's value nor clears any
// flag, the warning flag included.
TEST_F(SoundTest, ShipExplosionLeavesTheSpeakerAlone) {
  g.soundFlags = kSoundShipExplosion | kSoundWarning;
  machine.speaker().setPort61(2);  // a click pushed the cone out
  g.tickCount = 0;
  UpdateSound(g);
  EXPECT_EQ(machine.speaker().port61(), 2);
  EXPECT_EQ(g.soundFlags, kSoundShipExplosion | kSoundWarning);
}

}  // namespace
}  // namespace starduel
