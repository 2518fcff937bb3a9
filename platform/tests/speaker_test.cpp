#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tone_synth.h"
#include "platform/trace.h"

namespace platform {
namespace {

constexpr int kRate = 48000;

struct Rendered {
  std::vector<int16_t> samples;
  // Sign changes (rising edges) between two sample indices.
  int risingEdges(size_t from, size_t to) const {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += samples[i - 1] <= 0 && samples[i] > 0;
    return n;
  }
  // Index of the first sample from `from` on whose magnitude exceeds `level`.
  size_t firstLoud(size_t from, int level) const {
    for (size_t i = from; i < samples.size(); ++i)
      if (std::abs(samples[i]) > level) return i;
    return samples.size();
  }
};

struct Fixture {
  Counts now = 0;
  ToneSynth synth{kRate};
  Speaker speaker{[this] { return now; }, nullptr};
  Fixture() { speaker.setSink(&synth); }
  Rendered render(double seconds) {
    Rendered r;
    r.samples.resize(size_t(seconds * kRate));
    synth.render(r.samples.data(), r.samples.size());
    return r;
  }
};

Counts at(double seconds) { return Counts(seconds * kPitHz); }
size_t sampleAt(double seconds) { return size_t(seconds * kRate); }

class ToneFrequency : public ::testing::TestWithParam<double> {};

TEST_P(ToneFrequency, SquareWaveHasTheFrequencySet) {
  Fixture f;
  f.speaker.sound(GetParam());
  Rendered r = f.render(1.0);
  // one second of tone: as many rising edges as hertz, within one
  EXPECT_NEAR(r.risingEdges(sampleAt(0.05), sampleAt(1.0)), GetParam() * 0.95, 2);
}

INSTANTIATE_TEST_SUITE_P(, ToneFrequency, ::testing::Values(72.8, 440.0, 1165.0, 1500.0, 3000.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           // 72.8 -> "72_8Hz": test names allow letters, digits and '_'
                           std::string hertz = ::testing::PrintToString(info.param);
                           std::replace(hertz.begin(), hertz.end(), '.', '_');
                           return hertz + "Hz";
                         });

TEST(Speaker, DivisorToneFollowsTheTimerClock) {
  Fixture f;
  f.speaker.setDivisor(1024);  // 1165.2 Hz
  f.speaker.setPort61(3);
  Rendered r = f.render(1.0);
  EXPECT_NEAR(r.risingEdges(sampleAt(0.05), sampleAt(1.0)), 1193182.0 / 1024 * 0.95, 2);
}

TEST(Speaker, ToneStartsAndStopsOnTheSample) {
  Fixture f;
  f.now = at(0.100);
  f.speaker.sound(1000);
  f.now = at(0.350);
  f.speaker.noSound();
  Rendered r = f.render(0.5);
  EXPECT_EQ(r.firstLoud(0, 100), sampleAt(0.100));
  EXPECT_EQ(r.risingEdges(sampleAt(0.1), sampleAt(0.5)), 250);
  // after the stop only the high-pass filter's tail is left, and it dies away
  EXPECT_LT(std::abs(r.samples[sampleAt(0.40)]), 100);
}

TEST(Speaker, TonesFarAboveHearingAreSilent) {
  Fixture f;
  f.speaker.setDivisor(10);  // 119 kHz, used as a pause between notes
  f.speaker.setPort61(3);
  Rendered r = f.render(0.2);
  EXPECT_EQ(r.firstLoud(sampleAt(0.01), 300), r.samples.size());
}

TEST(Speaker, DataBitAloneClicks) {
  Fixture f;
  f.now = at(0.05);
  f.speaker.setPort61(2);  // cone pushed out, timer not gating
  Rendered r = f.render(0.2);
  EXPECT_EQ(r.firstLoud(0, 1000), sampleAt(0.05));
  EXPECT_LT(std::abs(r.samples.back()), 100);  // a click, not a tone
}

TEST(Speaker, TraceReportsEachToneWhenItStops) {
  auto path = ::testing::TempDir() + "speaker_trace.txt";
  Counts now = 0;
  {
    Trace trace;
    ASSERT_TRUE(trace.open(path));
    Speaker s([&] { return now; }, &trace);
    s.sound(1500);
    now = at(0.25);
    s.noSound();
    s.setDivisor(1024);
    s.setPort61(3);
    now = at(0.25) + 32 * 16390;  // 32 ticks of 72.8 Hz
    s.setDivisor(2048);           // a new pitch ends the old tone
    now += 16390;
    s.setPort61(0);
    s.setPort61(3);  // starts again, still running when the program ends
    now += kPitHz;
    s.finish();
  }
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[256] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "tone 1500 250\ntone 1165 440\ntone 583 14\ntone 583 1000\n");
}

}  // namespace
}  // namespace platform
