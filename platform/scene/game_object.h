#pragma once
// An object in the world: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace halvion {

class World;
struct ObjectDesc;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  Handle handle() const { return handle_; }

  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return active_; }
  // Its own flag and every parent's, kept up to date as flags and parents change.
  bool activeInHierarchy() const { return activeInTree_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Destroy was asked for; the object still exists until the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }
  bool persistent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    NoteFrameHooksOf<T>();
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (T* t = AsA<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (T* t = AsA<T>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  // Calls fn on every live component that implements the interface I: the typed form
  // of sending a message by name to all of an object's components.
  template <class I, class F>
  int Send(F&& fn) const {
    int calls = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed()) continue;
      if (I* target = AsA<I>(c)) {
        fn(*target);
        ++calls;
      }
    }
    return calls;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The description this object was built from, when it came from content (used to copy it).
  const std::shared_ptr<const ObjectDesc>& source() const { return source_; }
  void SetSource(std::shared_ptr<const ObjectDesc> source) { source_ = std::move(source); }

 private:
  friend class World;
  friend class Transform;
  void HierarchyChanged(bool wasActive);
  // Works activeInHierarchy out again for this object and, where it changed, its children.
  void RefreshActivity();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
      for (auto* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World& world_;
  Handle handle_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const ObjectDesc> source_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInTree_ = true;  // active_ and every parent's (activeInHierarchy)
  bool destroyRequested_ = false;
  bool persistent_ = false;  // survives scene loads
  bool built_ = false;       // fully constructed; Awake may run
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace halvion
