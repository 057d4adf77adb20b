/*
 * Feeds one world's InputState each frame and answers the static calls from it. BeginFrame settles
 * the settings if none were chosen, polls the source into events_, steps the state with them and
 * passes on a request to quit. The static calls find the current world's Input through Current()
 * and forward to its state; without one they give false, zero or empty values. Calls by name, SDL
 * key, mouse button or joystick button are first turned into a KeyCode and then share the KeyCode
 * versions.
 */
#include "platform/input/input.h"

#include <set>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/input/device_input.h"
#include "platform/log.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace halvion {

Input::Input() : Input(std::make_unique<DeviceInput>()) {}
Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}
Input::~Input() = default;

void Input::SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

void Input::SetSettings(InputSettings settings) {
  state_.SetSettings(std::move(settings));
  // Keeps BeginFrame from loading the world's file over these settings, so a call before the first
  // frame replaces that load altogether.
  settingsChosen_ = true;
}

namespace {
constexpr const char* kSettingsFile = "settings/input.json";

// The world's input settings; problems are logged and the built-in entries kept.
InputSettings LoadSettings(World& world) {
  Resources* resources = world.resources();
  // A world without Resources gets the built-in settings, and nothing is logged.
  if (!resources) return InputSettings::Defaults();
  try {
    std::vector<std::string> problems;
    // Two kinds of trouble are kept apart: problems found in single entries come back as text and
    // the rest of the file still counts, while a ContentError gives up the whole file for the
    // built-in settings.
    InputSettings s = InputSettings::FromJson(resources->Settings("input"), kSettingsFile, problems);
    for (const std::string& p : problems) Log::Error(p);
    return s;
  } catch (const ContentError& e) {
    Log::Error(std::string(e.what()) + "; using the built-in input settings");
    return InputSettings::Defaults();
  }
}
}  // namespace

void Input::BeginFrame(World& world) {
  // SetSettings raises the flag even when the load fell back to the built-in settings, so a broken
  // file is read and logged once, not every frame.
  if (!settingsChosen_) SetSettings(LoadSettings(world));
  // Emptied first because a source may append, as DeviceInput does; last frame's events would
  // otherwise be applied again.
  events_.clear();
  if (source_) source_->Poll(world, events_);
  Vector2 frame{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Comes after the poll, so this frame's events show in this frame's answers. It runs without a
  // source too, with an empty list.
  state_.Step(events_, world.time().unscaledDeltaTime, frame);
  if (state_.quitRequested()) world.Quit();
}

void Input::EndFrame(World& world) {
  if (source_) source_->EndFrame(world);
}

// ---------------------------------------------------------------- static calls

const InputState* Input::Current() {
  // Looked up at each call, so a change of the current world takes effect at once. The pointer
  // leads into the Input itself and must not outlive it.
  World* world = World::Current();
  Input* input = world ? world->GetSystem<Input>() : nullptr;
  return input ? &input->state_ : nullptr;
}

std::optional<KeyCode> Input::Named(std::string_view name) {
  auto key = FindKey(name);
  if (!key) {
    // Shared by all worlds and kept for the whole run: a wrong name asked for in every frame is
    // logged once, since insert reports true only for a name not yet in the set.
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
      Log::Warning("unknown key name \"" + std::string(name) + "\"");
  }
  return key;
}

bool Input::GetKey(KeyCode key) {
  const InputState* s = Current();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputState* s = Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputState* s = Current();
  return s && s->GetKeyUp(key);
}
bool Input::GetKey(SDL_Keycode key) { return GetKey(FromSdl(key)); }
bool Input::GetKeyDown(SDL_Keycode key) { return GetKeyDown(FromSdl(key)); }
bool Input::GetKeyUp(SDL_Keycode key) { return GetKeyUp(FromSdl(key)); }
bool Input::GetKey(std::string_view name) {
  auto key = Named(name);
  // An unknown name reads as not pressed.
  return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) {
  auto key = Named(name);
  return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
  auto key = Named(name);
  return key && GetKeyUp(*key);
}
bool Input::anyKey() {
  const InputState* s = Current();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  const InputState* s = Current();
  return s && s->anyKeyDown();
}
bool Input::GetJoystickButton(int number) {
  // The range is checked before a key code is made, so -1 or kJoystickButtons reads as not
  // pressed.
  return number >= 0 && number < kJoystickButtons && GetKey(JoystickButton(number));
}

bool Input::GetButton(std::string_view name) {
  const InputState* s = Current();
  return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
  const InputState* s = Current();
  return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  const InputState* s = Current();
  return s && s->GetButtonUp(name);
}
float Input::GetAxis(std::string_view name) {
  const InputState* s = Current();
  return s ? s->GetAxis(name) : 0;
}
float Input::GetAxisRaw(std::string_view name) {
  const InputState* s = Current();
  return s ? s->GetAxisRaw(name) : 0;
}

bool Input::GetMouseButton(int button) {
  // Mouse buttons are key codes too, so this goes through GetKey; an index out of range reads as
  // not pressed.
  return button >= 0 && button < kMouseButtons && GetKey(MouseButton(button));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < kMouseButtons && GetKeyDown(MouseButton(button));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < kMouseButtons && GetKeyUp(MouseButton(button));
}
Vector3 Input::mousePosition() {
  const InputState* s = Current();
  return s ? s->mousePosition() : Vector3{};
}
Vector2 Input::mousePositionTopLeft() {
  const InputState* s = Current();
  return s ? s->mousePositionTopLeft() : Vector2{};
}
// In a frame 720 high, y 100 becomes 620, and 620 becomes 100 again. The height is the one at the
// time of the call.
Vector2 Input::FlipY(Vector2 p) { return {p.x, static_cast<float>(Screen::height()) - p.y}; }

int Input::touchCount() {
  const InputState* s = Current();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  const InputState* s = Current();
  // Without an Input this is a default Touch, which touchCount() tells from a real one by being 0.
  return s ? s->GetTouch(index) : Touch{};
}
std::vector<std::string> Input::GetJoystickNames() {
  const InputState* s = Current();
  return s ? s->joystickNames() : std::vector<std::string>{};
}
std::string Input::inputString() {
  const InputState* s = Current();
  return s ? s->inputString() : std::string();
}

}  // namespace halvion
