#pragma once
// One input happening, as a source hands it to the Input system. Positions are frame pixels
// from the top-left corner (the frame the game draws, whatever the window size).
#include <cstdint>
#include <string>

#include "platform/input/key_code.h"
#include "platform/math.h"

namespace halvion {

// The game-pad axes, named as SDL's game-controller mapping names them.
enum class PadAxis { leftx, lefty, rightx, righty, lefttrigger, righttrigger };
inline constexpr int kPadAxes = 6;

struct InputEvent {
  enum class Type {
    KeyDown,  // key: any code, also mouse and pad buttons
    KeyUp,
    MouseMove,  // position
    MouseDown,  // button (0 left, 1 right, 2 middle), position
    MouseUp,
    TouchDown,  // finger, position
    TouchMove,
    TouchUp,
    TouchCancel,
    PadButtonDown,  // pad, button (the game's number)
    PadButtonUp,
    PadControlDown,  // pad, button (an SDL_GameControllerButton, numbered by the settings)
    PadControlUp,
    PadAxisMoved,  // pad, axis, value (-1..1; sticks point down and right for positive)
    PadAdded,      // pad, text (its name)
    PadRemoved,    // pad
    Text,          // text typed
    Quit,          // the window was closed
  };

  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;
  int64_t finger = 0;  // tells fingers apart; not the fingerId the game sees
  int64_t pad = 0;     // tells pads apart
  PadAxis axis = PadAxis::leftx;
  float value = 0;
  Vector2 position{};
  std::string text{};
};

}  // namespace halvion
