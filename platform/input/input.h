#pragma once
// The Input system (one per world, first in the frame) and the static calls game code reads
// input through. Every answer is for the current frame: events are taken in BeginFrame, so
// a key pressed during a frame shows from the next frame on, the same in Update, FixedUpdate
// and LateUpdate.
//   if (Input::GetKeyDown("escape")) ...
//   float turn = Input::GetAxis("right stick horizontal axis");
//   if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) ...
// Key names, pointer, touch and axis rules: key_code.h and input_state.h. Without an Input
// system in the current world every call reads as nothing pressed.
#include <SDL_keycode.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_settings.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"
#include "platform/input/key_code.h"
#include "platform/scene/world_system.h"

namespace halvion {

class Input : public WorldSystem {
 public:
  // Reads the devices.
  Input();
  explicit Input(std::unique_ptr<InputSource> source);
  ~Input() override;

  // Replaces where input comes from (a script replaces the devices).
  void SetSource(std::unique_ptr<InputSource> source);
  InputSource* source() const { return source_.get(); }
  // Without this the world's settings/input.json (or the built-in settings) is read at the
  // first frame.
  void SetSettings(InputSettings settings);
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

  void BeginFrame(World& world) override;
  void EndFrame(World& world) override;

  // ---- what game code calls
  static bool GetKey(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKey(SDL_Keycode key);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyDown(SDL_Keycode key);
  static bool GetKeyUp(std::string_view name);
  static bool GetKeyUp(KeyCode key);
  static bool GetKeyUp(SDL_Keycode key);
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetJoystickButton(int number);

  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Frame pixels, origin bottom-left.
  static Vector3 mousePosition();
  // Frame pixels, origin top-left (screen layouts).
  static Vector2 mousePositionTopLeft();
  // A bottom-left position turned top-left and back (the same flip both ways).
  static Vector2 FlipY(Vector2 position);

  static int touchCount();
  static Touch GetTouch(int index);
  static std::vector<std::string> GetJoystickNames();
  static std::string inputString();

 private:
  static const InputState* Current();
  static std::optional<KeyCode> Named(std::string_view name);

  std::unique_ptr<InputSource> source_;
  InputState state_;
  bool settingsChosen_ = false;
  std::vector<InputEvent> events_;
};

}  // namespace halvion
