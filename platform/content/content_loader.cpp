/*
 * Turns object descriptions into GameObjects in a world. Build makes one tree and BuildScene a
 * scene's list of trees; both run BuildTree, then resolve what the field context deferred, then
 * call FinishBuild. PrepareObject keeps the registry lookups and plain field values per
 * description, so building the same one again skips them. Objects are listed as they are made, and
 * an exception during building or resolving passes that list to DiscardBuild before it is thrown
 * on.
 */
#include "platform/content/content_loader.h"

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace halvion {
// One object's components ready to build: the class's maker and, per field, its setter, value
// and place for messages, or for a plain field its value read once. The description is held so
// its address is not reused.
struct ContentLoader::Prepared {
  struct Field {
    ComponentRegistry::Assign assign;  // a plain field's value, read once; else `set` reads it
    ComponentRegistry::Setter set;
    // Points into the description's own JSON, so it is good for as long as Prepared holds the
    // description.
    const nlohmann::json* value;
    std::string where;
  };
  struct Part {
    std::function<std::unique_ptr<Component>()> create;
    std::string where;
    std::vector<Field> fields;
  };
  std::shared_ptr<const ObjectDesc> desc;
  std::vector<Part> parts;
};

// Null when the description names something unknown: the plain path then says what.
const ContentLoader::Prepared* ContentLoader::PrepareObject(const std::shared_ptr<const ObjectDesc>& desc) {
  if (auto it = prepared_.find(desc.get()); it != prepared_.end()) return it->second.get();
  auto p = std::make_shared<Prepared>();
  p->desc = desc;
  const auto& registry = ComponentRegistry::Global();
  for (const auto& cd : desc->components) {
    const ComponentRegistry::TypeInfo* info = registry.Find(cd.type);
    // Giving up here stores nothing, so a description that cannot be prepared is tried afresh at
    // each build.
    if (!info || !info->create) return nullptr;
    Prepared::Part& part = p->parts.emplace_back();
    part.create = info->create;
    part.where = desc->origin + ": object \"" + desc->name + "\", component " + cd.type;
    for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
      auto field = info->fields.find(it.key());
      if (field == info->fields.end()) return nullptr;
      ComponentRegistry::Assign assign;
      if (auto reader = info->readers.find(it.key()); reader != info->readers.end()) {
        try {
          // The reader parses the JSON now and returns a function that puts the value into a
          // component, so later builds do not touch the JSON for this field.
          assign = reader->second(it.value());
        } catch (const nlohmann::json::exception&) {
          // A bad value: the setter says what when the object is built.
        }
      }
      part.fields.push_back(
          {std::move(assign), field->second, &it.value(), part.where + " field \"" + it.key() + "\""});
    }
  }
  return prepared_.emplace(desc.get(), std::move(p)).first->second.get();
}

// One described tree, built asleep; every object made is added to `built`, so a failure
// can take them all back.
GameObject* ContentLoader::BuildTree(World& world, const std::shared_ptr<const ObjectDesc>& desc,
                                     Transform* parent, FieldContext& ctx, std::vector<GameObject*>& built) {
  const Prepared* prepared = PrepareObject(desc);
  GameObject* o = world.CreateUnbuilt(desc->name);
  // Listed before anything below can throw, such as an unknown layer; otherwise a failed build
  // would leave this object behind.
  built.push_back(o);
  o->SetSource(desc);
  o->tag = desc->tag;
  int layer = Layers::NameToLayer(desc->layer);
  if (layer < 0)
    throw ContentError(desc->origin + ": object \"" + desc->name + "\": unknown layer \"" + desc->layer +
                       "\"");
  o->SetLayer(layer);
  o->SetActive(desc->active);
  o->transform().localPosition = desc->position;
  o->transform().localRotation = desc->rotation;
  o->transform().localScale = desc->scale;
  if (parent) o->transform().SetParent(parent, false);
  // The first object of a tree becomes the root; its children find one already set.
  if (!ctx.root()) ctx.SetRoot(o);
  if (prepared) {
    for (const Prepared::Part& part : prepared->parts) {
      // The component joins its object before its fields are set, because a setter may ask it for
      // its world, as the clip setter of AudioSource does.
      Component* c = o->AddComponent(part.create());
      for (const Prepared::Field& f : part.fields) {
        if (f.assign) {
          f.assign(*c);
          continue;
        }
        // Set before the call because a setter puts ctx.where into its own messages.
        ctx.where = f.where;
        try {
          f.set(*c, *f.value, ctx);
        } catch (const nlohmann::json::exception& e) {
          // JSON type errors do not say where they arose, so they are rethrown with the object,
          // component and field in front.
          throw ContentError(ctx.where + ": " + e.what());
        }
      }
      ctx.where = part.where;
    }
  } else {
    // Reached when PrepareObject returned null: each component is looked up by name again, so that
    // the failing one can be named.
    auto& registry = ComponentRegistry::Global();
    for (const auto& cd : desc->components) {
      auto component = registry.Create(cd.type);
      if (!component)
        throw ContentError(desc->origin + ": object \"" + desc->name + "\": unknown component type \"" +
                           cd.type + "\"");
      Component* c = o->AddComponent(std::move(component));
      ctx.where = desc->origin + ": object \"" + desc->name + "\", component " + cd.type;
      registry.ApplyFields(*c, cd.type, cd.fields, ctx);
    }
  }
  // Children are built after their parent's components and share its context and list, so a
  // failure deep in the tree takes back the whole of it.
  for (const auto& child : desc->children) BuildTree(world, child, &o->transform(), ctx, built);
  return o;
}

ContentLoader::ContentLoader(std::shared_ptr<Resources> resources) : resources_(std::move(resources)) {
  // A loader without resources is allowed: it finds no templates, has no scenes, and BuildScene
  // throws.
  if (!resources_) return;
  const auto& layers = resources_->Settings("layers");
  if (!layers.contains("layers")) return;
  // Covers both a value that is not a list of strings and an exception from Configure itself.
  try {
    Layers::Configure(layers["layers"].get<std::vector<std::string>>());
  } catch (const std::exception& e) {
    throw ContentError("settings/layers.json: \"layers\" must be a list of names (" + std::string(e.what()) +
                       ")");
  }
}

std::shared_ptr<const ObjectDesc> ContentLoader::FindTemplate(std::string_view name) {
  return resources_ ? resources_->Template(name) : nullptr;
}

GameObject* ContentLoader::Build(World& world, const std::shared_ptr<const ObjectDesc>& desc,
                                 Transform* parent, const Vector3* position, const float* rotation) {
  FieldContext ctx;
  std::vector<GameObject*> built;
  GameObject* root = nullptr;
  try {
    root = BuildTree(world, desc, parent, ctx, built);
    // A given position or rotation replaces the description's on the root alone, after the parent
    // is attached and before the deferred work runs.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    ctx.ResolveDeferred();
  } catch (...) {
    world.DiscardBuild(built);
    throw;
  }
  world.FinishBuild(built);
  return root;
}

bool ContentLoader::HasScene(std::string_view name) const { return resources_ && resources_->HasScene(name); }

void ContentLoader::BuildScene(World& world, std::string_view name,
                               const std::function<void(const std::string& sceneName)>& replaceCurrent) {
  if (!resources_) throw ContentError("no content folder to load scene \"" + std::string(name) + "\" from");
  auto scene = resources_->Scene(name);
  if (!scene) throw ContentError("no scene \"" + std::string(name) + "\"");
  // Called once the scene is known to exist, so a wrong name throws while the current scene is
  // still untouched.
  replaceCurrent(scene->name);
  std::vector<GameObject*> built;
  FieldContext ctx;
  try {
    for (const auto& desc : scene->objects) {
      // Clears the root so that each top-level object becomes the root of its own tree. The
      // context and the list are shared, so deferred work waits for the last tree, and one failure
      // discards them all.
      ctx.SetRoot(nullptr);
      BuildTree(world, desc, nullptr, ctx, built);
    }
    ctx.ResolveDeferred();
  } catch (...) {
    world.DiscardBuild(built);
    throw;
  }
  world.FinishBuild(built);
}

}  // namespace halvion
