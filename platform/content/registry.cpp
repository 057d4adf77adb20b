/*
 * Keeps the component types that content may name, sets their fields from JSON and finds the
 * objects that references point to. ApplyFields calls the setter of each field; the setter of a
 * reference only queues its lookup in the FieldContext. ResolveDeferred runs that queue and must
 * be called once the objects exist, as the lookups go through FindObject.
 */
#include "platform/content/registry.h"

#include "platform/scene/world.h"

namespace halvion {

void from_json(const nlohmann::json& j, TemplateRef& t) {
  if (j.is_null()) {
    t.name.clear();
    return;
  }
  t.name = j.get<std::string>();
}
void to_json(nlohmann::json& j, const TemplateRef& t) { j = t.name; }

GameObject* FieldContext::FindObject(GameObject* from, const std::string& path) {
  if (!path.empty() && path.front() == '/') {
    World* w = World::Current();
    if (from) w = &from->world();
    if (!w) return nullptr;
    // Objects of a scene being built are not active yet; look at every live one.
    std::string_view rest(path);
    rest.remove_prefix(1);
    for (GameObject* o : w->AllObjects()) {
      // A leading '/' names an object without a parent, so the rest are passed over.
      if (o->transform().parent()) continue;
      size_t slash = rest.find('/');
      if (o->name != rest.substr(0, slash)) continue;
      if (slash == std::string_view::npos) return o;
      // A matching name without the path below it does not end the search: for "/Boss/Arm" a
      // second top object named Boss is tried next.
      if (Transform* t = o->transform().Find(rest.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }
  if (!from) return nullptr;
  if (path.empty()) return from;
  Transform* t = from->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

void FieldContext::ResolveDeferred() {
  // A resolution may not add more, but be safe if it does.
  for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
  deferred_.clear();
}

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  return info ? info->create() : nullptr;
}

void ComponentRegistry::ApplyFields(Component& component, std::string_view typeName,
                                    const nlohmann::json& fields, FieldContext& ctx) const {
  const TypeInfo* info = Find(typeName);
  if (!info) throw ContentError(ctx.where + ": unknown component type \"" + std::string(typeName) + "\"");
  // Setters quote ctx.where in their own errors, so it names the current field during each call.
  // Building it from the saved base keeps field names from piling up, and the base is put back at
  // the end for the caller.
  std::string base = ctx.where;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    auto field = info->fields.find(it.key());
    if (field == info->fields.end()) throw ContentError(base + ": unknown field \"" + it.key() + "\"");
    ctx.where = base + " field \"" + it.key() + "\"";
    try {
      field->second(component, it.value(), ctx);
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(ctx.where + ": " + e.what());
    }
  }
  ctx.where = base;
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : types_) names.push_back(name);
  return names;
}

}  // namespace halvion
