// Game controllers as keyboards: each button, direction of the pad and of
// the left stick, and trigger of a controller stands for one key of the
// program, so a controller produces exactly the key events the keyboard
// would, and nothing behind the platform knows of controllers. The first
// controller connected is pad 1, the second pad 2 (starduel's two ships).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PadControl {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
  Up, Down, Left, Right,  // the directional pad and the left stick alike
};

// "a", "b", "x", "y", "back", "start", "lb", "rb", "lt", "rt", "up", "down",
// "left", "right".
const char* padControlName(PadControl control);
std::optional<PadControl> padControlByName(std::string_view name);

struct PadBinding {
  int pad;  // 1 or 2
  PadControl control;
  std::string key;  // a key name of the key scripts ("Space", "KP7", "F2")
};
using PadBindings = std::vector<PadBinding>;

// The binding of a control; nullptr when it has none.
const PadBinding* findBinding(const PadBindings& bindings, int pad, PadControl control);
// `changes` put over `bindings`: a control bound in both takes the change's key.
PadBindings withChanges(PadBindings bindings, const PadBindings& changes);
// What is wrong with a program's bindings, a line each: a key no keyboard
// has, a control bound twice, a pad other than 1 and 2; "" when nothing.
std::string padBindingProblems(const PadBindings& bindings);

// One key going down or up for a controller.
struct PadKey {
  std::string key;
  bool down;
};

// Turns controller input into key changes: buttons as they are, a stick's
// axis as a direction held while it is pushed past a threshold (with a little
// hysteresis so a stick resting near it does not chatter), a controller that
// goes away as all its held keys let go.
class PadTranslator {
 public:
  explicit PadTranslator(PadBindings bindings) : bindings_(std::move(bindings)) {}

  void button(int pad, PadControl control, bool pressed, std::vector<PadKey>& out);
  // Axis 0 horizontal, 1 vertical of the left stick; 2, 3 the left and right
  // trigger; values -32768 .. 32767.
  void axis(int pad, int axis, int value, std::vector<PadKey>& out);
  void removed(int pad, std::vector<PadKey>& out);

 private:
  struct Held {
    int pad;
    PadControl control;
  };
  void set(int pad, PadControl control, bool pressed, std::vector<PadKey>& out);
  bool held(int pad, PadControl control) const;

  PadBindings bindings_;
  std::vector<Held> held_;
};

}  // namespace platform
