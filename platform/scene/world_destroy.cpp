// Destroying objects and components, at once or at the end of a frame.
#include <algorithm>
#include <span>
#include <vector>

#include "platform/scene/world.h"

namespace halvion {

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay <= 0) object->destroyRequested_ = true;
  pendingDestroys_.push_back({object->handle(), {}, time_.time + std::max(0.0f, delay)});
}

void World::Destroy(Component* component, float delay) {
  if (!component) return;
  pendingDestroys_.push_back({{}, component->handle(), time_.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(GameObject* object) {
  if (object) DestroyObjectNow(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform().root()->gameObject().persistent_ = true;
}

void World::DestroyObjectNow(GameObject* object) {
  if (!object || ResolveObject(object->handle()) != object) return;
  // Everything in the subtree is marked first, so OnDestroy handlers see the others as going.
  // Most objects that go (shots, effects) have no children: they need no lists.
  GameObject* alone[1] = {object};
  std::vector<GameObject*> tree;
  std::span<GameObject*> subtree(alone);
  object->destroyRequested_ = true;
  if (!object->transform().children().empty()) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      tree.push_back(o);
      o->destroyRequested_ = true;
      for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    subtree = tree;
  }
  for (GameObject* o : subtree) {
    // Only components that are on now get OnDisable; one switched off already had it.
    bool active = o->activeInHierarchy() && o->built_;
    for (size_t i = 0; i < o->components_.size(); ++i) RetireComponent(*o->components_[i], active);
  }
  if (Transform* parent = object->transform().parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()), siblings.end());
    object->transform().parent_ = nullptr;
    object->RefreshActivity();
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) ReleaseComponentSlot(*c);
    ReleaseObjectSlot(*o);
  }
}

void World::RetireComponent(Component& c, bool wasActive) {
  if (c.destroyed_) return;
  StopRoutines(c);
  if (c.awoken_ && c.enabled_ && wasActive) CallOnDisable(c);
  if (c.awoken_) CallOnDestroy(c);
  c.destroyed_ = true;
}

void World::DestroyComponentNow(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* o = c->object_;
  RetireComponent(*c, o->activeInHierarchy());
  ReleaseComponentSlot(*c);
  auto& list = o->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
             list.end());
}

void World::ProcessDestroys(bool all) {
  // Handlers may ask for more destroys; keep going until none are due.
  for (;;) {
    // The due ones are taken out in order; the later ones close up in place.
    std::vector<PendingDestroy> due;
    size_t kept = 0;
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
      const PendingDestroy& p = pendingDestroys_[i];
      if (all || p.at <= time_.time)
        due.push_back(p);
      else
        pendingDestroys_[kept++] = p;
    }
    if (due.empty()) break;
    pendingDestroys_.resize(kept);
    for (auto& p : due) {
      if (p.object.generation) {
        if (GameObject* o = ResolveObject(p.object)) DestroyObjectNow(o);
      } else if (Component* c = ResolveComponent(p.component)) {
        DestroyComponentNow(c);
      }
    }
  }
}

}  // namespace halvion
