/*
 * Keeps its renderers hidden until startTime has run up, then shows them with one short blink.
 */
#include "ui/onegai.h"

#include "platform/input/input.h"
#include "platform/render/renderable.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/system/system.h"
#include "ui/stage_select_mode.h"

namespace halvion {

void Onegai::Awake() {
  Show(false);
  // Only the first child with a TextMesh in its subtree gets enMsg; the rest keep their text.
  if (!System::IsJapanese())
    for (Transform* child : transform().children())
      if (auto* text = child->gameObject().GetComponentInChildren<TextMesh>(true)) {
        text->text = enMsg;
        break;
      }
}

void Onegai::Show(bool shown) {
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(shown);
}

void Onegai::Update() {
  // While this holds, neither the delay nor a press counts.
  if (m && InStageSelect(m.get())) return;
  // Before the blink a press restarts the delay; once flag is set it only hides, as time is no
  // longer read.
  if (keyClaer && Input::GetMouseButton(0)) {
    time = 0;
    Show(false);
  }
  if (flag) return;
  time += Time::deltaTime();
  if (time > startTime) {
    flag = true;
    StartCoroutine(Blink());
  }
}

Routine Onegai::Blink() {
  Show(true);
  co_await Wait{0.1f};
  Show(false);
  co_await Wait{0.1f};
  Show(true);
}

}  // namespace halvion
