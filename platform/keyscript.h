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
  enum class Type { Press, Down, Up, Text, Wait, Shot };
  Type type;
  std::vector<const KeyDef*> keys;  // Press: held down in this order, released in reverse
  std::string text;                 // Text: UTF-8; Shot: the file
  uint64_t amount = 0;              // Wait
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
  enum class Type { Key, Character, Shot };
  Counts at = 0;
  Type type = Type::Key;
  const KeyDef* key = nullptr;  // Key
  bool down = false;            // Key
  bool biosFromText = false;    // Key: a Character event follows with the BIOS key (window input)
  uint8_t character = 0;        // Character: a PC character for the BIOS key buffer
  uint8_t scan = 0;             // Character: the scan code that goes with it (0 if none)
  std::string path;             // Shot
};

struct Schedule {
  std::vector<InputEvent> events;  // in time order
  Counts end = 0;                  // the moment the script is used up
};

// `tickLength`: the program's timer period, in which `wait` counts and for which
// a pressed key stays down two periods; 0 means `wait` counts milliseconds and a
// press releases the key at once.
Schedule scheduleKeyScript(const std::vector<ScriptStep>& steps, Counts tickLength);

}  // namespace platform
