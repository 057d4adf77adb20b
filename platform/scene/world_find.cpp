// Finding live objects by name, path and tag.
#include "platform/scene/world.h"

namespace halvion {

// Accepts a plain name or a path. For "/A/B" the slash limits the search to parentless objects,
// "A" is matched by name, and "B" is looked up below it.
GameObject* World::Find(std::string_view name) const {
  bool rootOnly = !name.empty() && name.front() == '/';
  if (rootOnly) name.remove_prefix(1);
  size_t slash = name.find('/');
  // Without a slash the count is npos, so substr yields the whole name.
  std::string_view first = name.substr(0, slash);
  for (GameObject* o : order_) {
    // Released objects leave nulls in order_ until CompactComponents closes the gaps.
    if (!o || o->destroyRequested_ || o->name != first) continue;
    if (rootOnly && o->transform().parent()) continue;
    GameObject* target = o;
    if (slash != std::string_view::npos) {
      Transform* t = o->transform().Find(name.substr(slash + 1));
      // Another object with the same first name may still hold the rest of the path.
      if (!t) continue;
      target = &t->gameObject();
    }
    if (target->activeInHierarchy() && !target->destroyRequested_) return target;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : order_)
    if (o && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (o && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

// Inactive objects are included, unlike in the tag searches.
std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (o && !o->destroyRequested_) out.push_back(o);
  return out;
}

}  // namespace halvion
