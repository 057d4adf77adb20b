#include "screens/titol.h"

#include "platform/log.h"
#include "state/global_param.h"
#include "ui/class_tool_text.h"

namespace halvion {

void titol::Start() {
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  statusLine_ = ClassTool::JpEn("タップしてスタート", "TAP TO START");
  Log::Info("title: record open, " + std::to_string(record->score) + " gold");
}

}  // namespace halvion
