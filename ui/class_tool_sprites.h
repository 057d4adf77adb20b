#pragma once
// Sprite lookup by sheet and name, as the game's screens call it.
#include <memory>
#include <string_view>

#include "platform/render/sprite.h"

namespace halvion::ClassTool {
// The sprite `name` of content/sprites/<sheet>.json, or null (and a log line) when the
// sheet or the name is missing.
std::shared_ptr<const Sprite> Load(std::string_view sheet, std::string_view name);
}  // namespace halvion::ClassTool
