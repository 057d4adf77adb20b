/*
 * Reads a template's shot component once and hands out a shared read-only record. ShotTemplate
 * resolves the name to a description, looks up its address in a process-wide cache and runs
 * ReadShot only on a miss. Entries are never removed, so a returned pointer outlives the world it
 * was asked through.
 */
#include "battle/weapons/shot_template.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "battle/shots/common_shot.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
struct Entry {
  std::shared_ptr<const ObjectDesc> desc;  // kept so its address names it uniquely
  std::unique_ptr<Component> shot;         // null: no shot on the template
};
std::map<const ObjectDesc*, Entry>& Cache() {
  static std::map<const ObjectDesc*, Entry> cache;
  return cache;
}

std::unique_ptr<Component> ReadShot(const ObjectDesc& desc) {
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const ComponentDesc& c : desc.components) {
    std::unique_ptr<Component> made = registry.Create(c.type);
    if (!made || !dynamic_cast<commonShot*>(made.get())) continue;
    FieldContext ctx;
    ctx.where = desc.origin + ": " + c.type;
    try {
      registry.ApplyFields(*made, c.type, c.fields, ctx);
    } catch (const ContentError& e) {
      Log::Warning(e.what());
      // The caller caches this null too, so a faulty description is warned about once and not read
      // again.
      return nullptr;
    }
    return made;
  }
  return nullptr;
}
}  // namespace

const commonShot* ShotTemplate(World& world, const TemplateRef& bullet) {
  if (bullet.empty() || !world.resources()) return nullptr;
  std::shared_ptr<const ObjectDesc> desc = world.resources()->Template(bullet.name);
  if (!desc) return nullptr;
  auto& cache = Cache();
  auto it = cache.find(desc.get());
  if (it == cache.end()) it = cache.emplace(desc.get(), Entry{desc, ReadShot(*desc)}).first;
  // The downcast relies on ReadShot returning only components that passed its dynamic_cast, or
  // null.
  return static_cast<const commonShot*>(it->second.shot.get());
}

}  // namespace halvion
