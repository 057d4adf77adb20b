/*
 * Copies named templates into the current world and can limit their life or hang them on a parent;
 * each failure comes back as null.
 */
#include "battle/units/spawn.h"

#include "platform/scene/world.h"
#include "ui/class_tool_scene.h"

namespace halvion::battle {

GameObject* Spawn(std::string_view name, Vector3 pos, float rotation, float life) {
  World* world = World::Current();
  if (!world || name.empty() || !world->resources()) return nullptr;
  GameObject* o = world->Instantiate(name, pos, rotation);
  // Zero or a negative life schedules no removal.
  if (o && life > 0) world->Destroy(o, life);
  return o;
}

GameObject* Spawn(const TemplateRef& t, Vector3 pos, float rotation, float life) {
  return Spawn(std::string_view(t.name), pos, rotation, life);
}

GameObject* SpawnAttached(const TemplateRef& t, Transform& parent, Vector3 offset, bool active) {
  GameObject* o = Spawn(t, parent.TransformPoint(offset), parent.rotation());
  if (!o) return nullptr;
  // The local values are written after parenting, so `offset` and zero rotation count relative to
  // the parent.
  o->transform().SetParent(&parent, false);
  o->transform().localPosition = offset;
  o->transform().localRotation = 0;
  if (!active) o->SetActive(false);
  return o;
}

}  // namespace halvion::battle

namespace halvion::battle {
void LoadLevel(std::string_view scene) { ClassTool::LoadLevel(std::string(scene)); }
}  // namespace halvion::battle
