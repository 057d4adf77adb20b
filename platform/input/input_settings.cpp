/*
 * Builds InputSettings by laying JSON over a base. The built-in text is laid over an empty base
 * once, and a settings file over a copy of that result, both through the same Parse. The readers
 * throw at the first fault in an entry; ReadSection catches this, records a problem and goes on,
 * so one bad entry does not cost the others. The name lookups at the end turn names from a file
 * into pad controls and axes.
 */
#include "platform/input/input_settings.h"

#include <SDL_gamecontroller.h>

#include <array>

#include "platform/quote.h"

namespace halvion {
namespace {
using nlohmann::json;

// What the game ships with; content/settings/input.json holds the same.
// Pad buttons 0..3 are the face buttons, 6 is the pause (back) button, 8..11 the d-pad.
constexpr const char* kDefaults = R"({
  "padButtons": {
    "0": "a", "1": "b", "2": "x", "3": "y", "4": "leftshoulder", "5": "rightshoulder",
    "6": "back", "7": "start", "8": "dpup", "9": "dpleft", "10": "dpdown", "11": "dpright",
    "12": "leftstick", "13": "rightstick", "14": "lefttrigger", "15": "righttrigger", "16": "guide"
  },
  "axes": {
    "Horizontal": {"negative": ["left", "a"], "positive": ["right", "d"], "pad": "leftx"},
    "Vertical": {"negative": ["down", "s"], "positive": ["up", "w"], "pad": "lefty", "invert": true},
    "right stick horizontal axis": {"pad": "rightx"},
    "right stick vertical axis": {"pad": "righty", "invert": true}
  },
  "buttons": {
    "Fire1": ["left ctrl", "mouse 0", "joystick button 0"],
    "Fire2": ["left alt", "mouse 1", "joystick button 1"],
    "Fire3": ["left shift", "mouse 2", "joystick button 2"],
    "Jump": ["space", "joystick button 3"],
    "Submit": ["return", "enter", "joystick button 0"],
    "Cancel": ["escape", "joystick button 1"]
  }
})";

// The position in this array is the PadAxis value: FindPadAxis casts the index to the enum and
// PadAxisName indexes with it. The order must therefore stay that of the enum.
constexpr std::array<const char*, kPadAxes> kAxisNames{"leftx",  "lefty",       "rightx",
                                                       "righty", "lefttrigger", "righttrigger"};

// A value from the file as a message shows it: a text as itself, anything else as JSON.
std::string Shown(const json& v) { return QuoteInput(v.is_string() ? v.get<std::string>() : v.dump()); }

// One unknown name throws away the whole list, so a button never ends up with half its keys. An
// empty list is accepted and gives a button that no key presses.
std::vector<KeyCode> ReadKeys(const json& list, const std::string& where) {
  if (!list.is_array()) throw std::runtime_error(where + ": expected a list of key names");
  std::vector<KeyCode> keys;
  for (const json& k : list) {
    auto key = k.is_string() ? FindKey(k.get<std::string>()) : std::nullopt;
    if (!key) throw std::runtime_error(where + ": unknown key " + Shown(k));
    keys.push_back(*key);
  }
  return keys;
}

// A missing field means the fallback, but a field that is there with the wrong type, null
// included, throws and so drops the whole entry.
float ReadNumber(const json& j, const char* field, float fallback, const std::string& where) {
  if (!j.contains(field)) return fallback;
  if (!j[field].is_number()) throw std::runtime_error(where + "." + field + ": expected a number");
  return j[field].get<float>();
}

bool ReadBool(const json& j, const char* field, bool fallback, const std::string& where) {
  if (!j.contains(field)) return fallback;
  if (!j[field].is_boolean()) throw std::runtime_error(where + "." + field + ": expected true or false");
  return j[field].get<bool>();
}

// Starts from the AxisSettings defaults, not from the built-in axis of the same name. A file entry
// for "Vertical" that leaves out "invert" gets false, although the built-in one has true.
AxisSettings ReadAxis(const json& j, const std::string& where) {
  if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
  static const char* kFields[] = {"negative", "positive",    "pad",     "invert",
                                  "deadZone", "sensitivity", "gravity", "snap"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* f : kFields) known = known || it.key() == f;
    // A misspelt field such as "deadzone" is refused here; otherwise it would be ignored and the
    // default used without a word.
    if (!known) throw std::runtime_error(where + ": unknown field " + QuoteInput(it.key()));
  }
  AxisSettings a;
  if (j.contains("negative")) a.negative = ReadKeys(j["negative"], where + ".negative");
  if (j.contains("positive")) a.positive = ReadKeys(j["positive"], where + ".positive");
  if (j.contains("pad")) {
    // Without "pad" the axis stays empty and no stick drives it; a value that is not a known name
    // is an error rather than an empty axis.
    auto axis = j["pad"].is_string() ? FindPadAxis(j["pad"].get<std::string>()) : std::nullopt;
    if (!axis) throw std::runtime_error(where + ".pad: unknown pad axis " + Shown(j["pad"]));
    a.pad = axis;
  }
  a.invert = ReadBool(j, "invert", a.invert, where);
  a.deadZone = ReadNumber(j, "deadZone", a.deadZone, where);
  // InputState::PadValue divides by 1 - deadZone, so 1 has to be kept out.
  if (a.deadZone < 0 || a.deadZone >= 1) throw std::runtime_error(where + ".deadZone: must be in [0, 1)");
  a.sensitivity = ReadNumber(j, "sensitivity", a.sensitivity, where);
  a.gravity = ReadNumber(j, "gravity", a.gravity, where);
  a.snap = ReadBool(j, "snap", a.snap, where);
  return a;
}

// Lays one section of the file over the settings; each bad entry becomes a problem.
template <class Fn>
void ReadSection(const json& j, const char* section, const std::string& where,
                 std::vector<std::string>& problems, Fn&& readEntry) {
  // A missing section is no problem: the base's entries stay as they are.
  if (!j.contains(section)) return;
  const json& s = j[section];
  if (!s.is_object()) {
    problems.push_back(where + ": " + section + ": expected an object");
    return;
  }
  for (auto it = s.begin(); it != s.end(); ++it) {
    try {
      // The third argument is the place for messages, for example "input.json: axes.Horizontal"
      // when `where` is "input.json".
      readEntry(it.key(), it.value(), where + ": " + section + "." + it.key());
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }
}

// `base` is a copy that the readers below write into. Unknown top-level fields are reported, yet
// the known sections are still read.
InputSettings Parse(const json& j, const std::string& where, std::vector<std::string>& problems,
                    InputSettings base) {
  if (!j.is_object()) {
    problems.push_back(where + ": expected an object");
    return base;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "padButtons" && it.key() != "axes" && it.key() != "buttons")
      problems.push_back(where + ": unknown field " + QuoteInput(it.key()));
  ReadSection(j, "padButtons", where, problems,
              [&](const std::string& key, const json& v, const std::string& at) {
                // stoi stops at the first character that is no digit, so `used` must reach the
                // key's end: "3x" gives 3 with used 1 of 2 and is refused. When stoi throws,
                // number stays -1, which also refuses an empty key, where used and size are both
                // 0.
                size_t used = 0;
                int number = -1;
                try {
                  number = std::stoi(key, &used);
                } catch (const std::exception&) {
                }
                if (used != key.size() || number < 0 || number >= kJoystickButtons)
                  throw std::runtime_error(at + ": the button number must be 0.." +
                                           std::to_string(kJoystickButtons - 1));
                auto control = v.is_string() ? FindPadControl(v.get<std::string>()) : std::nullopt;
                if (!control) throw std::runtime_error(at + ": unknown pad control " + Shown(v));
                // Written after both checks, so a bad entry leaves the button's earlier control in
                // place. Two numbers may name the same control; it then presses both.
                base.padButtons[number] = *control;
              });
  ReadSection(j, "axes", where, problems, [&](const std::string& key, const json& v, const std::string& at) {
    // The right side is evaluated before axes[key] is looked up, so when ReadAxis throws, the old
    // axis stays and no empty one is added.
    base.axes[key] = ReadAxis(v, at);
  });
  ReadSection(j, "buttons", where, problems,
              [&](const std::string& key, const json& v, const std::string& at) {
                base.buttons[key] = ReadKeys(v, at);
              });
  return base;
}

}  // namespace

// SDL counts triggers as axes, not buttons, so their names are tried after the button lookup
// fails. The trigger flag keeps the two numberings apart: index 4 is the back button among SDL's
// buttons and the left trigger among its axes.
std::optional<PadControl> FindPadControl(std::string_view name) {
  std::string s(name);
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(s.c_str());
  if (button != SDL_CONTROLLER_BUTTON_INVALID) return PadControl{false, button};
  if (s == "lefttrigger") return PadControl{true, SDL_CONTROLLER_AXIS_TRIGGERLEFT};
  if (s == "righttrigger") return PadControl{true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
  return std::nullopt;
}

std::optional<PadAxis> FindPadAxis(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (name == kAxisNames[i]) return static_cast<PadAxis>(i);
  return std::nullopt;
}

// There is no range check, so `axis` must be one of the named axes.
const char* PadAxisName(PadAxis axis) { return kAxisNames[static_cast<size_t>(axis)]; }

// The built-in text is parsed on the first call and kept; callers get a copy they may change.
// Problems found in it are not passed on.
InputSettings InputSettings::Defaults() {
  static const InputSettings defaults = [] {
    std::vector<std::string> problems;
    return Parse(json::parse(kDefaults), "built-in input settings", problems, {});
  }();
  return defaults;
}

InputSettings InputSettings::FromJson(const json& j, const std::string& where,
                                      std::vector<std::string>& problems) {
  return Parse(j, where, problems, Defaults());
}

}  // namespace halvion
