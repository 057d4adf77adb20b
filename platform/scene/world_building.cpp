// Objects made by hand, and objects built through the scene loader: templates by name,
// copies, whole scenes.
#include <unordered_set>

#include "platform/log.h"
#include "platform/scene/build_error.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/world.h"

namespace halvion {

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name));
  // Marked built at once, so RegisterComponent wakes components as they are added, provided the
  // object is active.
  o->built_ = true;
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

// built_ stays unset, so RegisterComponent holds back Awake and OnEnable until FinishBuild.
GameObject* World::CreateUnbuilt(std::string name) { return NewObject(std::move(name)); }

// Wakes a finished batch from its topmost objects down. For a new A with a new child B, only A is
// a top, and AwakeTree reaches B through it.
void World::FinishBuild(const std::vector<GameObject*>& built) {
  // The tops are those whose parent is not new: it is built already, or there is none.
  std::vector<GameObject*> tops;
  for (GameObject* o : built)
    if (Transform* parent = o->transform().parent(); !parent || parent->gameObject().built_)
      tops.push_back(o);
  // Must come after the tops are gathered, or B's parent would already count as built and B would
  // become a top too. It must also precede the waking, so that an Awake adding a component to
  // another new object gets it woken at once.
  for (GameObject* o : built) o->built_ = true;
  for (GameObject* o : tops) AwakeTree(*o);
}

void World::DiscardBuild(const std::vector<GameObject*>& built) {
  std::unordered_set<const GameObject*> fresh(built.begin(), built.end());
  std::vector<GameObject*> tops;
  // Tops are collected before anything is destroyed, because DestroyObjectNow frees the whole
  // subtree and a later look at a child in the list would touch a freed object.
  for (GameObject* o : built)
    if (Transform* parent = o->transform().parent(); !parent || !fresh.count(&parent->gameObject()))
      tops.push_back(o);
  // Never woken, so no hook runs: their trees just go.
  for (GameObject* o : tops) DestroyObjectNow(o);
}

GameObject* World::Instantiate(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                               const Vector3* position, const float* rotation) {
  // Throws rather than returning null; the overloads taking a template name or an original turn
  // the BuildError into a log line and nullptr.
  if (!loader_) throw BuildError("no scene loader to build objects from content");
  return loader_->Build(*this, desc, parent, position, rotation);
}

GameObject* World::InstantiateNamed(std::string_view templateName, const Vector3* position,
                                    const float* rotation) {
  if (!loader_ || !loader_->resources()) {
    Log::Warning("no content to make \"" + std::string(templateName) + "\" from");
    return nullptr;
  }
  try {
    auto desc = loader_->FindTemplate(templateName);
    if (!desc) {
      Log::Warning("no template \"" + std::string(templateName) + "\"");
      return nullptr;
    }
    return Instantiate(desc, nullptr, position, rotation);
  } catch (const BuildError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

GameObject* World::Instantiate(std::string_view templateName, Vector3 position, float rotation) {
  return InstantiateNamed(templateName, &position, &rotation);
}

GameObject* World::Instantiate(std::string_view templateName) {
  return InstantiateNamed(templateName, nullptr, nullptr);
}

// Builds from the original's source_ description, not its present state, so changes made to the
// live object are not carried over. The copy is given no parent.
GameObject* World::Instantiate(const GameObject& original, Vector3 position, float rotation) {
  if (!original.source_) {
    Log::Warning("\"" + original.name + "\" was not made from content and cannot be copied");
    return nullptr;
  }
  try {
    return Instantiate(original.source_, nullptr, &position, &rotation);
  } catch (const BuildError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

}  // namespace halvion
