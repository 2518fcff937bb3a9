#include "zetstat/toolkit/machine_access.h"

#include <cstdio>
#include <cstdlib>

#include "zetstat/toolkit/crt.h"

namespace zetstat {

namespace {
platform::Machine* current = nullptr;
}

void SetMachine(platform::Machine* machine) {
  current = machine;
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

}  // namespace zetstat
