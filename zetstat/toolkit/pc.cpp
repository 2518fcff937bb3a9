/*
 * Attaches one machine with a fresh graphics library, heap and random seed. AttachPc must come
 * first: Pc asserts a machine, and Gfx and Memory dereference what AttachPc made.
 */
#include "zetstat/toolkit/pc.h"

#include <cassert>
#include <memory>

namespace zetstat {

namespace {
platform::Machine* gMachine = nullptr;
std::unique_ptr<platform::graph::Graphics> gGraphics;
std::unique_ptr<platform::Heap> gHeap;
uint32_t gRandSeed = 0;
}  // namespace

void AttachPc(platform::Machine& machine) {
  gMachine = &machine;
  gGraphics = std::make_unique<platform::graph::Graphics>(machine);
  gHeap = std::make_unique<platform::Heap>();
  gRandSeed = 0;
}

platform::Machine& Pc() {
  assert(gMachine);
  return *gMachine;
}

platform::graph::Graphics& Gfx() { return *gGraphics; }
platform::Heap& Memory() { return *gHeap; }

void Randomize() { gRandSeed = Pc().timeOfDayTicks(); }

int Random(int n) {
  // A linear congruential generator; the high bits scale to the range.
  gRandSeed = gRandSeed * 134775813u + 1u;
  // The seed advances even when n <= 0. Keeping the top 32 bits of seed times n gives 0 .. n - 1:
  // with n = 6, a seed near 2^32 gives 5.
  if (n <= 0) return 0;
  return int((uint64_t(gRandSeed) * uint32_t(n)) >> 32);
}

}  // namespace zetstat
