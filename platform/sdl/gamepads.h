// The window's game controllers, hot-plugged: SDL's controller events turned
// into the keys they stand for (platform/gamepad_map.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/gamepad_map.h"

namespace platform {

class Gamepads {
 public:
  explicit Gamepads(PadBindings bindings) : translator_(std::move(bindings)) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's controller support; false when there is none (the program
  // runs on with the keyboard).
  bool open();
  // A controller event's keys in `out`; false for an event of another kind.
  bool handle(const SDL_Event& event, std::vector<PadKey>& out);
  // The pad (1, 2) a controller plays, 0 for none.
  int padOf(SDL_JoystickID id) const;

 private:
  struct Slot {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
  };
  Slot slots_[2];
  PadTranslator translator_;
  bool open_ = false;
};

}  // namespace platform
