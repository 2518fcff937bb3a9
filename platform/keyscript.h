// Key scripts: the text that drives a session without a person (see
// docs/platform.md). Parsing refuses unknown tokens before the program starts;
// scheduling turns the tokens into key events on the session's time line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keys.h"

namespace platform {

struct ScriptStep {
  // At, Typed, Char, Quit, NumLock, Seed and Clock are what a recording adds.
  enum class Type { Press, Down, Up, Text, Wait, Shot, At, Typed, Char, Quit, NumLock, Seed, Clock };
  Type type;
  std::vector<const KeyDef*> keys;  // Press: held down in this order, released in reverse
  std::string text;                 // Text: UTF-8; Shot: the file
  uint64_t amount = 0;              // Wait; At: millionths of the unit; Char: the PC character; NumLock: on;
                                    // Seed, Clock: the value
  uint8_t scan = 0;                 // Char: the scan code that goes with the character
  int line = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;  // names the offending token
};

// Returns the steps, or fills `error` and returns nothing.
std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view text, ScriptError& error);

// One event of a scheduled script.
struct InputEvent {
  enum class Type { Key, Character, Shot, Quit, NumLock };
  Counts at = 0;
  Type type = Type::Key;
  const KeyDef* key = nullptr;  // Key
  bool down = false;            // Key
  bool biosFromText = false;    // Key: a Character event follows with the BIOS key (window input)
  uint8_t character = 0;        // Character: a PC character for the BIOS key buffer
  uint8_t scan = 0;             // Character: the scan code that goes with it (0 if none)
  std::string path;             // Shot
  // NumLock: the state Num Lock is in from now on. Key: the state the keyboard
  // reported with the key (-1: none; the window host sets it).
  int8_t numLock = -1;
  // At its time whatever the program does, as keys from a window come: never
  // held back for a key wait or a full BIOS buffer (events after `at`).
  bool timed = false;
};

struct Schedule {
  std::vector<InputEvent> events;  // in time order
  Counts end = 0;                  // the moment the script is used up
  bool timed = false;              // the script places events with `at` (a recording)
  std::optional<uint32_t> seed;    // `seed N`: --seed of the recorded session
  std::optional<uint32_t> clock;   // `clock N`: the time of day it started at
  std::optional<bool> numLock;     // `numlock` before any event: Num Lock as it started
};

// `tickLength`: the program's timer period, in which `wait` counts and for which
// a pressed key stays down two periods; 0 means `wait` counts milliseconds and a
// press releases the key at once.
Schedule scheduleKeyScript(const std::vector<ScriptStep>& steps, Counts tickLength);

// A moment written in the script's unit (ticks of `tickLength` counts, or
// milliseconds for 0) with as many decimals as it takes to read back exactly
// the same count; and the count such a text stands for (millionths of the unit).
std::string formatScriptTime(Counts at, Counts tickLength);
Counts scriptTimeToCounts(uint64_t millionths, Counts tickLength);

}  // namespace platform
