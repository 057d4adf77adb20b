#pragma once
// The input configuration (content/settings/input.json): which pad controls are the game's
// numbered joystick buttons, the named axes and the named buttons.
//   {"padButtons": {"0": "a", "1": "b", ...},          SDL game-controller names; the
//                                                      triggers "lefttrigger" / "righttrigger"
//                                                      count as pressed past half way
//    "axes": {"Horizontal": {"negative": ["left", "a"], "positive": ["right", "d"],
//                            "pad": "leftx", "invert": false, "deadZone": 0.19,
//                            "sensitivity": 3, "gravity": 3, "snap": true}, ...},
//    "buttons": {"Fire1": ["left ctrl", "mouse 0", "joystick button 0"], ...}}
// Key names are the ones Input::GetKey reads. Each entry of the file replaces the built-in
// one of the same name; a broken entry is reported and the built-in one kept.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"
#include "platform/input/key_code.h"

namespace halvion {

// A control of a game pad as SDL's game-controller API names it.
struct PadControl {
  bool trigger = false;  // an analogue trigger used as a button
  int index = 0;         // SDL_GameControllerButton, or the trigger's SDL_GameControllerAxis
  bool operator==(const PadControl&) const = default;
};

struct AxisSettings {
  std::vector<KeyCode> negative, positive;
  std::optional<PadAxis> pad;
  bool invert = false;     // SDL's sticks read positive downwards; "Vertical" turns that round
  float deadZone = 0.19f;  // stick values inside it read 0; the rest is stretched back to 0..1
  float sensitivity = 3;   // keys: units per second towards the pressed side
  float gravity = 3;       // keys: units per second back to 0 once released
  bool snap = true;        // keys: pressing the opposite side starts from 0
};

struct InputSettings {
  std::map<int, PadControl> padButtons;  // the game's button number → control
  std::map<std::string, AxisSettings, std::less<>> axes;
  std::map<std::string, std::vector<KeyCode>, std::less<>> buttons;

  // The configuration the game ships with (the same as content/settings/input.json).
  static InputSettings Defaults();
  // The defaults with the file's entries laid over them. `where` names the file in the
  // messages put into `problems`.
  static InputSettings FromJson(const nlohmann::json& j, const std::string& where,
                                std::vector<std::string>& problems);
};

std::optional<PadControl> FindPadControl(std::string_view name);
std::optional<PadAxis> FindPadAxis(std::string_view name);
const char* PadAxisName(PadAxis axis);

}  // namespace halvion
