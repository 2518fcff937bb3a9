/*
 * Keeps the current machine and, beside it, a graphics library and a memory heap built for it.
 * SetMachine must run before TheMachine or Gfx. Each call makes a new heap and resets the
 * keyboard.
 */
#include "zetstat/toolkit/machine_access.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "zetstat/toolkit/crt.h"

namespace zetstat {

namespace {
platform::Machine* current = nullptr;
std::unique_ptr<platform::graph::Graphics> graphics;
std::unique_ptr<platform::Heap> memory;
}  // namespace

void SetMachine(platform::Machine* machine) {
  // The same machine keeps its graphics library (and whoever watches it).
  if (machine != current || !graphics) graphics = machine ? std::make_unique<platform::graph::Graphics>(*machine) : nullptr;
  current = machine;
  memory = std::make_unique<platform::Heap>();
  ResetKeyboard();
}

platform::Machine& TheMachine() {
  if (!current) {
    std::fputs("zetstat: no machine set\n", stderr);
    std::abort();
  }
  return *current;
}

bool HasMachine() { return current != nullptr; }

platform::graph::Graphics& Gfx() {
  // Calling TheMachine first makes Gfx abort with its message when no machine is set, instead of
  // dereferencing an empty library pointer.
  TheMachine();
  return *graphics;
}

platform::Heap& Memory() { return *memory; }

}  // namespace zetstat
