// Costs of the platform's hot paths: turning a picture into a screenshot-ready
// RGB image (what presenting a frame does per pixel), the text screen's
// rendering, and the virtual clock running a game's timer and main loop.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "platform/png.h"
#include "platform/scale.h"
#include "platform/tone_synth.h"

namespace platform {

static void PresentFrameConversion(benchmark::State& state) {
  Framebuffer frame(int(state.range(0)), int(state.range(1)));
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.set(x, y, uint8_t((x ^ y) & 15));
  for (auto _ : state) {
    std::vector<uint32_t> rgb = toRgb(frame);
    benchmark::DoNotOptimize(rgb.data());
  }
  state.SetItemsProcessed(state.iterations() * frame.width() * frame.height());
}
BENCHMARK(PresentFrameConversion)->Args({640, 200})->Args({640, 480})->Args({720, 348});

// What the window does per picture shown: the picture scaled onto a window of
// 640 x 480 or 1280 x 960 pixels.
static void PresentFrameScaling(benchmark::State& state) {
  Framebuffer frame(int(state.range(0)), int(state.range(1)));
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) frame.set(x, y, uint8_t((x ^ y) & 15));
  const int width = int(state.range(2)), height = width * 3 / 4;
  std::vector<uint32_t> window(size_t(width) * height);
  std::vector<int> columns;
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = kPalette[i];
  for (auto _ : state) {
    scalePicture(frame, window.data(), width, width, height, colours, columns);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(PresentFrameScaling)->Args({640, 200, 640})->Args({640, 400, 1280})->Args({640, 480, 1280});

static void TextScreenRender(benchmark::State& state) {
  TextScreen text;
  for (int i = 0; i < 25; ++i) text.write("The quick brown fox jumps over the lazy dog, 0123456789.\r\n");
  Framebuffer frame;
  for (auto _ : state) {
    text.render(frame);
    benchmark::DoNotOptimize(frame.row(0));
  }
}
BENCHMARK(TextScreenRender);

// One second of a 910.83 Hz game: ticks with a handler and three passes per tick.
static void VirtualClockGameSecond(benchmark::State& state) {
  ProgramInfo info{"bench", "1", "", {"default"}, 1310, false, {}};
  MachineOptions options;
  options.scripted = false;
  for (auto _ : state) {
    Host host;
    Machine m(info, options, host);
    uint64_t ticks = 0;
    m.setTimer(1310, [&] { ++ticks; });
    while (m.now() < kPitHz) m.advance(1310 / 3);
    benchmark::DoNotOptimize(ticks);
  }
}
BENCHMARK(VirtualClockGameSecond);

static void ToneSynthSecond(benchmark::State& state) {
  ToneSynth synth(kAudioSampleRate);
  synth.speakerChanged(0, SpeakerState{1165, true, true});
  std::vector<int16_t> out(kAudioSampleRate);
  for (auto _ : state) {
    synth.render(out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(ToneSynthSecond);

}  // namespace platform
