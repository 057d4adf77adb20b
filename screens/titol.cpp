#include "screens/titol.h"

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "state/global_param.h"
#include "ui/class_tool_text.h"

namespace halvion {

void titol::Start() {
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  statusLine_ = ClassTool::JpEn("タップしてスタート", "TAP TO START");
  if (GameObject* line = world().Find("StatusLine"))
    if (auto* text = line->GetComponent<TextMesh>()) text->text = statusLine_;
  Log::Info("title: record open, " + std::to_string(record->score) + " gold");
}

void titol::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) System::Quit();
}

}  // namespace halvion
