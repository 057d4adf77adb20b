/*
 * Moves a cursor over a list of buttons and hands the confirmed one a press. Update turns keys and
 * stick movement into single steps, and the choice reaches the button through nextPush, which the
 * button's own next UpdateCheck takes.
 */
#include "ui/select_buttons.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/button_state.h"
#include "ui/s_button.h"

namespace halvion {
namespace {

// The left stick, right and up positive. Only the stick: the arrow keys step through their
// own presses, and counting them again as an axis would step twice.
Vector2 Stick(World& world) {
  Input* input = world.GetSystem<Input>();
  if (!input) return {};
  // The pad reports down as positive on this axis, hence the minus.
  return {input->state().padAxis(PadAxis::leftx), -input->state().padAxis(PadAxis::lefty)};
}

}  // namespace

void SelectButtons::Update() {
  const int count = static_cast<int>(list.size());
  if (count == 0) return;
  if (!ClassTool::padMode) gameObject().SetActive(false);

  // The old stick values make a tilt count once: h going from -0.3 to -0.7 steps back, and staying
  // at -0.7 does not step again.
  const float oldH = h, oldV = v;
  Vector2 stick = Stick(world());
  h = stick.x;
  v = stick.y;

  const bool back = Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::UpArrow) ||
                    Input::GetKeyDown(JoystickButton(kBackButton)) || (oldH > -0.5f && h < -0.5f) ||
                    (oldV < 0.5f && v > 0.5f);
  const bool forward = Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::DownArrow) ||
                       Input::GetKeyDown(JoystickButton(kForwardButton)) || (oldH < 0.5f && h > 0.5f) ||
                       (oldV > -0.5f && v < -0.5f);
  // Brings any number into the list before it is used as an index: with three buttons, -1 becomes
  // 2 and 7 becomes 1.
  nowButton = ((nowButton % count) + count) % count;
  if (back) nowButton = (nowButton - 1 + count) % count;
  if (forward) nowButton = (nowButton + 1) % count;

  SButton* current = list[static_cast<size_t>(nowButton)].get();
  if (current) transform().SetPosition(current->transform().position());
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(ClassTool::Ok)) {
    if (current) current->nextPush = true;
    gameObject().SetActive(false);
  }
}

}  // namespace halvion
