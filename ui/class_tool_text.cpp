#include "ui/class_tool_text.h"

#include "platform/system/system.h"

namespace halvion::ClassTool {
const std::string& JpEn(const std::string& jp, const std::string& en) {
  return System::IsJapanese() ? jp : en;
}
}  // namespace halvion::ClassTool
