/*
 * Turns a frame's events into the state that game code asks about: buttons, axes, touches, mouse,
 * pads and typed text. Step comes before the frame's queries: it starts a new frame, applies the
 * events in order, then moves the key-driven axes by the frame's time. Presses are recorded with a
 * holder, so keyboard, mouse, finger and pads can share a code. Pad axes are stored as they
 * arrive, limited to -1..1, and get their dead zone when asked for, while the key part of an axis
 * is smoothed in Step.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace halvion {
namespace {
// Who holds a code, so one holder letting go does not release another's press.
constexpr int64_t kKeyboard = 0;
constexpr int64_t kMouse = 1;
constexpr int64_t kPointerFinger = 2;
// Pad n holds codes as 2^40 + n, so pad 0 is not mistaken for the keyboard, which is holder 0.
constexpr int64_t kPadHolders = int64_t{1} << 40;
// A trigger counts as a pressed button past half way.
constexpr float kTriggerPressed = 0.5f;

// Lands exactly on `to` instead of passing it: with a step of 0.05 towards 1, 0.5 becomes 0.55 and
// 0.98 becomes 1.
float MoveTowards(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

InputState::InputState() : InputState(InputSettings::Defaults()) {}
InputState::InputState(InputSettings settings) : settings_(std::move(settings)) {}

// Drops the smoothed axis values along with the old axes; until the next Step the key part of
// GetAxis reads 0. Held buttons are not touched.
void InputState::SetSettings(InputSettings settings) {
  settings_ = std::move(settings);
  axes_.clear();
}

// The frame size must be set before the events, as Apply hands its height to the touches. The axes
// come last, so a key pressed in this frame already moves its axis.
void InputState::Step(const std::vector<InputEvent>& events, float unscaledDeltaTime, Vector2 frameSize) {
  quit_ = false;
  text_.clear();
  buttons_.BeginFrame();
  touches_.BeginFrame();
  mouseTouch_.BeginFrame();
  frameSize_ = frameSize;
  for (const InputEvent& e : events) Apply(e);
  UpdateAxes(unscaledDeltaTime);
}

void InputState::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  float h = frameSize_.y;
  switch (e.type) {
    case T::KeyDown:
      buttons_.Press(e.key, kKeyboard);
      break;
    case T::KeyUp:
      buttons_.Release(e.key, kKeyboard);
      break;
    case T::MouseMove:
      mouse_ = e.position;
      mouseTouch_.Move(0, e.position, h);
      break;
    case T::MouseDown:
      mouse_ = e.position;
      buttons_.Press(MouseButton(e.button), kMouse);
      // The left button also plays as a touch with finger 0, which touchCount and GetTouch show
      // while there are no real touches.
      if (e.button == 0) mouseTouch_.Down(0, e.position, h);
      break;
    case T::MouseUp:
      mouse_ = e.position;
      buttons_.Release(MouseButton(e.button), kMouse);
      if (e.button == 0) mouseTouch_.Up(0, e.position, h);
      break;
    case T::TouchDown:
      touches_.Down(e.finger, e.position, h);
      // The first finger down also acts as the mouse and its left button. Further fingers are
      // plain touches, and none of them takes over when the first lifts; the next new touch does.
      if (!pointerFinger_) {
        pointerFinger_ = e.finger;
        mouse_ = e.position;
        buttons_.Press(KeyCode::Mouse0, kPointerFinger);
      }
      break;
    case T::TouchMove:
      touches_.Move(e.finger, e.position, h);
      if (pointerFinger_ == e.finger) mouse_ = e.position;
      break;
    case T::TouchUp:
    case T::TouchCancel:
      if (e.type == T::TouchUp)
        touches_.Up(e.finger, e.position, h);
      else
        touches_.Cancel(e.finger);
      if (pointerFinger_ == e.finger) {
        // On a cancel the mouse stays at the finger's last known place instead of taking the
        // event's position.
        if (e.type == T::TouchUp) mouse_ = e.position;
        buttons_.Release(KeyCode::Mouse0, kPointerFinger);
        pointerFinger_.reset();
      }
      break;
    case T::PadButtonDown:
    case T::PadButtonUp:
      PadButton(e.pad, e.button, e.type == T::PadButtonDown);
      break;
    case T::PadControlDown:
    case T::PadControlUp:
      // Here e.button is an SDL button number, which goes through the padButtons map; the
      // PadButton events above carry the game's number and skip it.
      PadControlChanged(e.pad, PadControl{false, e.button}, e.type == T::PadControlDown);
      break;
    case T::PadAxisMoved: {
      auto& values = padAxes_[e.pad];  // a new pad starts with every axis at 0
      values[static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
      if (e.axis == PadAxis::lefttrigger || e.axis == PadAxis::righttrigger) {
        int index = static_cast<int>(e.axis);
        bool pressed = e.value >= kTriggerPressed;
        auto& down = padTriggersDown_[e.pad];
        // Acts when the half-way mark is crossed, not on every move: values 0.4, 0.6, 0.8, 0.3
        // press at 0.6 and release at 0.3.
        if (pressed != (down.count(index) > 0)) {
          if (pressed)
            down.insert(index);
          else
            down.erase(index);
          // The PadAxis number is compared with the SDL axis number from FindPadControl, so the
          // two must agree for the triggers.
          PadControlChanged(e.pad, PadControl{true, index}, pressed);
        }
      }
      break;
    }
    case T::PadAdded: {
      auto slot = padSlots_.find(e.pad);
      // A pad that is already known keeps its slot and just gets the new name.
      if (slot != padSlots_.end()) {
        padNames_[slot->second] = e.text;
        break;
      }
      // The first slot no pad holds, as pad slots are reused after an unplug.
      size_t free = 0;
      // Asks padSlots_ rather than looking for an empty name, so a connected pad without a name
      // still keeps its slot.
      auto taken = [&](size_t i) {
        return std::any_of(padSlots_.begin(), padSlots_.end(), [i](const auto& s) { return s.second == i; });
      };
      while (free < padNames_.size() && taken(free)) ++free;
      if (free == padNames_.size()) padNames_.emplace_back();
      padNames_[free] = e.text;
      padSlots_[e.pad] = free;
      break;
    }
    case T::PadRemoved: {
      auto slot = padSlots_.find(e.pad);
      if (slot != padSlots_.end()) {
        // The name is blanked, not erased, so the other pads keep their slot numbers.
        padNames_[slot->second].clear();
        padSlots_.erase(slot);
      }
      // Lets go of what the pad still held; otherwise a button down at the unplug would stay
      // pressed.
      buttons_.ReleaseAll(kPadHolders + e.pad);
      padAxes_.erase(e.pad);
      padTriggersDown_.erase(e.pad);
      break;
    }
    case T::Text:
      text_ += e.text;
      break;
    case T::Quit:
      quit_ = true;
      break;
  }
}

void InputState::PadButton(int64_t pad, int number, bool down) {
  if (number < 0 || number >= kJoystickButtons) return;
  if (down)
    buttons_.Press(JoystickButton(number), kPadHolders + pad);
  else
    buttons_.Release(JoystickButton(number), kPadHolders + pad);
}

// A control mapped to several numbers changes all of them; an unmapped one does nothing.
void InputState::PadControlChanged(int64_t pad, PadControl control, bool down) {
  for (const auto& [number, mapped] : settings_.padButtons)
    if (mapped == control) PadButton(pad, number, down);
}

// Gives 1, -1 or 0; with both sides held they cancel out to 0.
float InputState::KeyRaw(const AxisSettings& a) const {
  auto any = [this](const std::vector<KeyCode>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return buttons_.Held(k); });
  };
  return (any(a.positive) ? 1.0f : 0.0f) - (any(a.negative) ? 1.0f : 0.0f);
}

// The part beyond the dead zone is stretched so the value starts from 0 at its edge and still
// reaches 1. With 0.19, a stick at 0.595 gives (0.595 - 0.19) / 0.81 = 0.5.
float InputState::PadValue(const AxisSettings& a) const {
  if (!a.pad) return 0;
  float v = padAxis(*a.pad);
  if (a.invert) v = -v;
  float size = std::fabs(v);
  if (size <= a.deadZone) return 0;
  return std::copysign((size - a.deadZone) / (1 - a.deadZone), v);
}

// With several pads the one pushed furthest wins, whichever direction; with none the result is 0.
float InputState::padAxis(PadAxis axis) const {
  float best = 0;
  for (const auto& [pad, values] : padAxes_) {
    float v = values[static_cast<size_t>(axis)];
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

void InputState::UpdateAxes(float dt) {
  for (const auto& [name, a] : settings_.axes) {
    AxisState& state = axes_[name];
    float raw = KeyRaw(a);
    if (raw != 0) {
      // With sensitivity 3 and dt 0.1, turning from 0.6 to the opposite side gives -0.3 with snap,
      // but 0.3 without it.
      if (a.snap && state.smoothed * raw < 0) state.smoothed = 0;
      state.smoothed = MoveTowards(state.smoothed, raw, a.sensitivity * dt);
    } else {
      state.smoothed = MoveTowards(state.smoothed, 0, a.gravity * dt);
    }
  }
}

// insert reports whether the text is new, so a query repeated every frame logs its warning once.
void InputState::WarnOnce(const std::string& what) const {
  if (warned_.insert(what).second) Log::Warning(what);
}

// The pointer leads into settings_, so it must not be kept across SetSettings.
const AxisSettings* InputState::Axis(std::string_view name) const {
  auto it = settings_.axes.find(name);
  if (it != settings_.axes.end()) return &it->second;
  WarnOnce("no input axis \"" + std::string(name) + "\"");
  return nullptr;
}

const std::vector<KeyCode>* InputState::Button(std::string_view name) const {
  auto it = settings_.buttons.find(name);
  if (it != settings_.buttons.end()) return &it->second;
  WarnOnce("no input button \"" + std::string(name) + "\"");
  return nullptr;
}

// The stronger of the smoothed keys and the pad wins, and keys win a tie; they are not added, so
// the sum cannot pass 1.
float InputState::GetAxis(std::string_view name) const {
  const AxisSettings* a = Axis(name);
  if (!a) return 0;
  auto state = axes_.find(name);
  float keys = state == axes_.end() ? 0 : state->second.smoothed;
  float pad = PadValue(*a);
  return std::fabs(keys) >= std::fabs(pad) ? keys : pad;
}

// Unlike GetAxis, a held key beats the pad however far the stick is pushed, and keys are not
// smoothed. The pad's dead zone still applies.
float InputState::GetAxisRaw(std::string_view name) const {
  const AxisSettings* a = Axis(name);
  if (!a) return 0;
  float keys = KeyRaw(*a);
  return keys != 0 ? keys : PadValue(*a);
}

bool InputState::GetButton(std::string_view name) const {
  const auto* keys = Button(name);
  return keys && std::any_of(keys->begin(), keys->end(), [this](KeyCode k) { return buttons_.Held(k); });
}

bool InputState::GetButtonDown(std::string_view name) const {
  const auto* keys = Button(name);
  if (!keys) return false;
  // Down when one of its keys went down and none was already holding the button.
  bool wentDown = false;
  for (KeyCode k : *keys) {
    // Down is tested first, so a key pressed in this frame is not taken for an older hold. With
    // "left ctrl" held from before, pressing "mouse 0" does not fire "Fire1" again.
    if (buttons_.Down(k))
      wentDown = true;
    else if (buttons_.Held(k))
      return false;
  }
  return wentDown;
}

bool InputState::GetButtonUp(std::string_view name) const {
  const auto* keys = Button(name);
  if (!keys) return false;
  // Up when the last of its keys was let go.
  bool wentUp = false;
  for (KeyCode k : *keys) {
    // A key still held keeps the button down, so letting go of another one does not count.
    if (buttons_.Held(k)) return false;
    wentUp = wentUp || buttons_.Up(k);
  }
  return wentUp;
}

// Events measure y from the top and this from the bottom: in a frame 720 high, y 100 becomes 620.
Vector3 InputState::mousePosition() const { return {mouse_.x, frameSize_.y - mouse_.y, 0}; }

int InputState::touchCount() const { return touches_.empty() ? mouseTouch_.count() : touches_.count(); }

// Uses the same choice of list as touchCount, so indexes below that count are valid. Any other
// index is logged once and gives a default Touch.
Touch InputState::GetTouch(int i) const {
  const Touches& list = touches_.empty() ? mouseTouch_ : touches_;
  if (i < 0 || i >= list.count()) {
    WarnOnce("GetTouch(" + std::to_string(i) + ") with " + std::to_string(list.count()) + " touches");
    return {};
  }
  return list[i];
}

}  // namespace halvion
