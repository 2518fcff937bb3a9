// A Game on a headless machine without a key script, for unit tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "starduel/game.h"
#include "starduel/program.h"

namespace starduel {

inline platform::MachineOptions UnscriptedOptions() {
  platform::MachineOptions o;
  o.scripted = false;
  return o;
}

class GameTest : public ::testing::Test {
 protected:
  platform::Host host;
  platform::Machine machine{StarduelInfo(), UnscriptedOptions(), host};
  Game g{machine};

  // Fills video memory with a pattern so that drawing shows in every byte.
  void FillVideo(uint32_t seed = 12345) {
    for (uint32_t i = 0; i < VideoMemory::kFullSize; ++i) {
      seed = seed * 1103515245u + 12345u;
      g.video.write(i, uint8_t(seed >> 16));
    }
  }
};

}  // namespace starduel
