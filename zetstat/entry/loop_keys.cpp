#include "zetstat/entry/loop_keys.h"

#include "zetstat/dialogs/messages.h"
#include "zetstat/entry/strips.h"
#include "zetstat/toolkit/crt.h"

namespace zetstat {

namespace {

// Sorts a key just read, reading the scan code of an extended key.
LoopKey sort(uint8_t key) {
  if (key == kKeyEsc) return {LoopKey::kEsc, key};
  if (key != kExtendedKey) return {LoopKey::kCharacter, key};
  const uint8_t scan = ReadKey();
  if (scan == kScanF1) return {LoopKey::kHelp, scan};
  if (scan == kScanF3) return {LoopKey::kF3, scan};
  return {LoopKey::kScan, scan};
}

}  // namespace

LoopKey ReadLoopKey() {
  const LoopKey key = sort(ReadKeyClearingMessage());
  if (key.kind == LoopKey::kHelp) {
    ShowContextHelp();
    SetUpWorkArea();
  }
  return key;
}

}  // namespace zetstat
