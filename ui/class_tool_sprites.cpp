/*
 * Forwards sheet and name unchanged to Sprites::Load and returns its shared, read-only sprite.
 */
#include "ui/class_tool_sprites.h"

#include "platform/render/sprite_sheets.h"

namespace halvion::ClassTool {

std::shared_ptr<const Sprite> Load(std::string_view sheet, std::string_view name) {
  return Sprites::Load(sheet, name);
}

}  // namespace halvion::ClassTool
