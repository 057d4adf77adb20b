// Waking trees and switching objects on and off.
#include "platform/scene/world.h"

namespace halvion {

// Returns at once if the root is inactive in the hierarchy. Otherwise it walks depth first, waking
// an object's components before those of its children.
void World::AwakeTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->active_ || o->destroyRequested_) continue;
    // Indexed, with the size reread each turn, because an Awake that adds a component may
    // reallocate the vector.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ || c->destroyed_) continue;
      Wake(*c);
      // Checked again after Wake, since Awake may switch the component or object off, and a
      // throwing Awake clears enabled_.
      if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) CallOnEnable(*c);
    }
    const auto& kids = o->transform().children();
    // Pushed last to first, so children A, B pop as A, then B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void World::ActivationChanged(GameObject& object, bool wasActive) {
  // Unbuilt objects are skipped here; FinishBuild wakes them later.
  if (!object.built_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Children switched off themselves do not change state with their parent.
    if (o != &object && !o->active_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      if (!wasActive) {
        if (!c->awoken_) Wake(*c);
        if (c->enabled_ && !c->destroyed_) CallOnEnable(*c);
      } else if (c->awoken_ && c->enabled_) {
        CallOnDisable(*c);
        StopRoutines(*c);  // routines stop when their object is switched off
      }
    }
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

}  // namespace halvion
