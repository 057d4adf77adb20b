/*
 * Hides the message and its backdrop at first, shows them once InStageSelect no longer holds, and
 * starts one coroutine that changes the lines on a timer and finally deactivates the text object.
 */
#include "ui/info_message.h"

#include "platform/render/renderable.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/stage_select_mode.h"

namespace halvion {
namespace {

void SetRenderer(GameObject* object, bool shown) {
  if (!object) return;
  if (auto* r = object->GetComponent<Renderable>()) r->SetEnabled(shown);
}

}  // namespace

void InfoMessage::Awake() {
  m = FindDirector();
  back_ = world().Find("MessageBack");
  ShowRenderers(false);
}

void InfoMessage::ShowRenderers(bool shown) {
  SetRenderer(&gameObject(), shown);
  SetRenderer(back_.get(), shown);
}

void InfoMessage::Update() {
  if (InStageSelect(m.get())) return;
  ShowRenderers(true);
  // Update gets here every frame, so flag is set first to keep the coroutine from starting twice.
  if (!flag) {
    flag = true;
    StartCoroutine(Lines());
  }
}

Routine InfoMessage::Lines() {
  co_await Wait{3.1f};
  infoText = world().Find("InfoText");
  // Fetches the object anew for each line, since it may vanish during a wait; the line is then
  // skipped.
  auto say = [this](const char* line) {
    if (GameObject* o = infoText.get())
      if (auto* text = o->GetComponent<TextMesh>()) text->text = line;
  };
  // Set 0 changes its line at 3.1 s and 8.2 s and ends at 14.3 s; an unknown set leaves the text
  // as it was.
  switch (no) {
    case 0:
      say("敵生首を壁に叩きつけて倒しましょう！");
      co_await Wait{5.1f};
      say("敵とはブツかってもダメージはありません");
      co_await Wait{6.1f};
      break;
    case 1:
      say("自分が光っている時に指を放すと技を出します");
      co_await Wait{5.1f};
      say("");
      co_await Wait{6.1f};
      break;
    default:
      co_await Wait{6.1f};
      break;
  }
  if (GameObject* o = infoText.get()) o->SetActive(false);
}

}  // namespace halvion
