#pragma once
// A real frame loop for the toolkit's tests: a world over the game's content with input fed
// event by event, tweens, a camera that draws the button layer and a screen whose Update the
// test writes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/render/register_render.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "tests/support/fed_input.h"
#include "tests/support/test_world.h"
#include "ui/button_state.h"
#include "ui/register_ui.h"

namespace halvion::testing {

// A screen controller whose per-frame work is the test's.
class ScriptedScreen : public Component {
 public:
  std::function<void()> frame;
  void Update() override {
    if (frame) frame();
  }
};

class UiFrame {
 public:
  UiFrame() : w((Register(), GameContent())) {
    ClassTool::ResetButtonState();
    ClassTool::AspX = ClassTool::AspY = 100;
    System::SetLanguageOverride("en");
    auto source = std::make_unique<FedInput>();
    input = source.get();
    w->AddSystem<Input>(std::move(source));
    w->AddSystem<Tweens>();
    w->Instantiate("Camera");  // draws the layer "UI"
    screen = w->CreateGameObject("screen")->AddComponent<ScriptedScreen>();
  }
  ~UiFrame() {
    ClassTool::ResetButtonState();
    System::SetLanguageOverride("");
  }

  static void Register() {
    RegisterRenderComponents(ComponentRegistry::Global());
    RegisterTweenComponents(ComponentRegistry::Global());
    RegisterUiComponents(ComponentRegistry::Global());
  }

  // Pixels from the top-left of the 960 × 544 frame.
  void TouchDown(Vector2 at, int finger = 1) {
    Feed({.type = InputEvent::Type::TouchDown, .finger = finger, .position = at});
  }
  void TouchMove(Vector2 at, int finger = 1) {
    Feed({.type = InputEvent::Type::TouchMove, .finger = finger, .position = at});
  }
  void TouchUp(Vector2 at, int finger = 1) {
    Feed({.type = InputEvent::Type::TouchUp, .finger = finger, .position = at});
  }
  void MouseDown(Vector2 at) { Feed({.type = InputEvent::Type::MouseDown, .button = 0, .position = at}); }
  void MouseUp(Vector2 at) { Feed({.type = InputEvent::Type::MouseUp, .button = 0, .position = at}); }
  void KeyDown(KeyCode k) { Feed({.type = InputEvent::Type::KeyDown, .key = k}); }
  void KeyUp(KeyCode k) { Feed({.type = InputEvent::Type::KeyUp, .key = k}); }
  void Feed(InputEvent e) { input->next.push_back(e); }

  void Frames(int n = 1) { w.Frames(n); }

  TestWorld w;
  FedInput* input = nullptr;
  ScriptedScreen* screen = nullptr;
};

}  // namespace halvion::testing
