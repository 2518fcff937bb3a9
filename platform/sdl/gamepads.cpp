/*
 * Turns SDL's controller events into pad keys for at most two pads. Each slot holds an open
 * controller and its joystick instance id. An added device fills the first free slot. A removed
 * one is reported to the translator, then closed and its slot cleared. Button and axis events from
 * a slot's controller go to the translator as pad 1 or 2. The destructor closes every open
 * controller, and quits SDL's controller support only if open() started it.
 */
#include "platform/sdl/gamepads.h"

namespace platform {

namespace {

// Buttons with no PadControl, such as the stick presses, give nullopt, and handle() drops their
// events.
std::optional<PadControl> controlOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadControl::A;
    case SDL_CONTROLLER_BUTTON_B: return PadControl::B;
    case SDL_CONTROLLER_BUTTON_X: return PadControl::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadControl::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadControl::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadControl::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadControl::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadControl::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadControl::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadControl::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadControl::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadControl::Right;
    default: return std::nullopt;
  }
}

// Only the left stick and the triggers have an index; -1 makes handle() ignore the right stick.
int axisOf(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return 0;
    case SDL_CONTROLLER_AXIS_LEFTY: return 1;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 2;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 3;
    default: return -1;
  }
}

}  // namespace

Gamepads::~Gamepads() {
  for (Slot& s : slots_)
    if (s.controller) SDL_GameControllerClose(s.controller);
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::open() {
  open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return open_;
}

// Returns the slot index plus one, so 0 is left free to mean that no open slot holds this id.
int Gamepads::padOf(SDL_JoystickID id) const {
  for (int i = 0; i < 2; ++i)
    if (slots_[i].controller && slots_[i].id == id) return i + 1;
  return 0;
}

bool Gamepads::handle(const SDL_Event& e, std::vector<PadKey>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // The first free pad takes it; a third controller plays no part.
      for (Slot& s : slots_) {
        if (s.controller) continue;
        s.controller = SDL_GameControllerOpen(e.cdevice.which);
        // The added event names a device index, but later events name the joystick's instance id,
        // so that id is what padOf() matches.
        if (s.controller) s.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller));
        break;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int pad = padOf(e.cdevice.which);
      if (pad) {
        // The translator hears of the removal while the slot still names the pad.
        translator_.removed(pad, out);
        SDL_GameControllerClose(slots_[pad - 1].controller);
        slots_[pad - 1] = Slot{};
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int pad = padOf(e.cbutton.which);
      const auto control = controlOf(e.cbutton.button);
      if (pad && control) translator_.button(pad, *control, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int pad = padOf(e.caxis.which), axis = axisOf(e.caxis.axis);
      if (pad && axis >= 0) translator_.axis(pad, axis, e.caxis.value, out);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
