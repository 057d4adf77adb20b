#pragma once
// Effect and message copies the battle drops into the scene.
#include <string_view>

#include "platform/content/registry.h"
#include "platform/math.h"

namespace halvion {
class GameObject;
class Transform;

namespace battle {
// A copy of the template at `pos` turned to `rotation`, removed after `life` seconds (0 keeps
// it). Null when the template is empty or unknown, so missing effects are skipped.
GameObject* Spawn(const TemplateRef& t, Vector3 pos, float rotation = 0, float life = 0);
GameObject* Spawn(std::string_view name, Vector3 pos, float rotation = 0, float life = 0);
// The same, attached to `parent` at local `offset`, switched off when `active` is false.
GameObject* SpawnAttached(const TemplateRef& t, Transform& parent, Vector3 offset, bool active);
}  // namespace battle
}  // namespace halvion

namespace halvion::battle {
// Leaves for another scene through the fading scene change (names match without regard to case).
void LoadLevel(std::string_view scene);
}  // namespace halvion::battle
