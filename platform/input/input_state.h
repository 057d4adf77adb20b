#pragma once
// Everything the game can ask about input in the current frame, built from the frame's
// events. No devices and no world: the Input system feeds it, tests feed it directly.
//
// The pointer: mouse button 0 and the mouse position are the primary pointer. On a touch
// screen the first finger down drives them (pressing button 0 while it is down, moving the
// position with it), so code that reads the mouse or "Fire1" works with touches. The other
// way round, when no finger is down the held left mouse button shows as touch 0, so code
// that reads touches works with a mouse (and with scripted pointer events).
//
// Axes: keys move an axis towards ±1 at `sensitivity` per second and back to 0 at `gravity`
// per second (3 and 3 by default: a fifth of a second from rest to full); a pad stick reads
// directly. GetAxis gives the larger of the two, GetAxisRaw the keys as -1, 0 or 1 or else
// the stick unsmoothed.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/button_states.h"
#include "platform/input/input_event.h"
#include "platform/input/input_settings.h"
#include "platform/input/touches.h"
#include "platform/math.h"

namespace halvion {

class InputState {
 public:
  InputState();
  explicit InputState(InputSettings settings);
  void SetSettings(InputSettings settings);
  const InputSettings& settings() const { return settings_; }

  // One frame: last frame's edges end, the events apply in order, the axes move by the
  // frame's unscaled time. `frameSize` is the frame in pixels (for bottom-left positions).
  void Step(const std::vector<InputEvent>& events, float unscaledDeltaTime, Vector2 frameSize);

  bool GetKey(KeyCode key) const { return buttons_.Held(key); }
  bool GetKeyDown(KeyCode key) const { return buttons_.Down(key); }
  bool GetKeyUp(KeyCode key) const { return buttons_.Up(key); }
  bool anyKey() const { return buttons_.AnyHeld(); }
  bool anyKeyDown() const { return buttons_.AnyDown(); }

  // Named buttons ("Fire1"); unknown names read false (and log once).
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // Named axes ("Horizontal"); unknown names read 0 (and log once).
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;

  // Origin bottom-left, as the game's touch and pointer code expects.
  Vector3 mousePosition() const;
  // Origin top-left, as screen layouts are written.
  Vector2 mousePositionTopLeft() const { return mouse_; }

  int touchCount() const;
  // Touch i of touchCount(); out of range gives a default touch (and logs once).
  Touch GetTouch(int i) const;

  // One entry per pad slot; a pad that was unplugged leaves an empty name in its slot
  // until another pad takes it.
  const std::vector<std::string>& joystickNames() const { return padNames_; }
  // The value of a pad axis (the largest across pads), -1..1, before any dead zone.
  float padAxis(PadAxis axis) const;

  // Text typed this frame.
  const std::string& inputString() const { return text_; }
  // The window was closed in this frame.
  bool quitRequested() const { return quit_; }

 private:
  struct AxisState {
    float smoothed = 0;
  };
  void Apply(const InputEvent& e);
  void PadButton(int64_t pad, int number, bool down);
  void PadControlChanged(int64_t pad, PadControl control, bool down);
  void UpdateAxes(float dt);
  float KeyRaw(const AxisSettings& a) const;
  float PadValue(const AxisSettings& a) const;
  const AxisSettings* Axis(std::string_view name) const;
  const std::vector<KeyCode>* Button(std::string_view name) const;
  void WarnOnce(const std::string& what) const;

  InputSettings settings_;
  ButtonStates buttons_;
  Touches touches_;                       // real fingers
  Touches mouseTouch_;                    // the left mouse button as touch 0
  std::optional<int64_t> pointerFinger_;  // the finger driving the pointer
  Vector2 mouse_;
  Vector2 frameSize_{960, 544};
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<int64_t, std::array<float, kPadAxes>> padAxes_;
  std::map<int64_t, size_t> padSlots_;
  std::map<int64_t, std::set<int>> padTriggersDown_;  // trigger axis → pressed as a button
  std::vector<std::string> padNames_;
  std::string text_;
  bool quit_ = false;
  mutable std::set<std::string> warned_;
};

}  // namespace halvion
