/*
 * Writes one line into the text of the scene's "Info" object at start: the defeat count when the
 * scene or its own object is named "gameover", else the gold gained. Without that text it does
 * nothing.
 */
#include "battle/hud/result_line.h"

#include <string>

#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "ui/class_tool_text.h"

namespace halvion {

void resultLine::Start() {
  GameObject* info = world().Find("Info");
  TextMesh* text = info ? info->GetComponent<TextMesh>() : nullptr;
  if (!text) return;
  const GlobalParam* record = GlobalParam::GetInstance();
  if (world().sceneName() == "gameover" || gameObject().name == "gameover")
    text->text = ClassTool::JpEn("撃墜された回数 ", "Times shot down ") + std::to_string(record->overCount);
  else
    text->text = "+" + std::to_string(record->getGold) + " GOLD";
}

}  // namespace halvion
