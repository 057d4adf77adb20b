// Slots of objects and components: handing them out, freeing them, resolving handles.
#include "platform/scene/world.h"

namespace halvion {

namespace {
// Generation 0 marks "no handle", so a wrapping counter skips it.
void NextGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;
}

// Drops the nulls releases left in `list`, keeping the order, and tells each survivor its new place.
template <class T, class SetPlace>
void CloseGaps(std::vector<T*>& list, SetPlace setPlace) {
  size_t n = 0;
  for (T* item : list)
    if (item) {
      setPlace(*item, n);
      list[n++] = item;
    }
  list.resize(n);
}

// A free slot of the table, reused before the table grows.
template <class Slots>
uint32_t TakeSlot(Slots& slots, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}
}  // namespace

GameObject* World::NewObject(std::string name) {
  uint32_t index = TakeSlot(objects_, freeObjects_);
  auto& slot = objects_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  slot.object->handle_ = {serial_, index, slot.generation};
  slot.order = order_.size();
  order_.push_back(slot.object.get());
  ++liveObjects_;
  return slot.object.get();
}

void World::RegisterComponent(GameObject& object, Component& c) {
  uint32_t index = TakeSlot(componentSlots_, freeComponents_);
  auto& slot = componentSlots_[index];
  slot.component = &c;
  c.handle_ = {serial_, index, slot.generation};
  slot.order = components_.size();
  components_.push_back(&c);
  if (c.typeId_ >= byType_.size()) byType_.resize(c.typeId_ + 1);
  slot.typeOrder = byType_[c.typeId_].size();
  byType_[c.typeId_].push_back(&c);
  for (int k = 0; k < kFrameHookCount; ++k)
    if (c.frameHooks_ & (1 << k)) {
      slot.hookOrder[k] = byHook_[k].size();
      byHook_[k].push_back({&c, c.frameIdle_});
    }
  toStart_.push_back(c.handle_);
  if (object.built_ && object.activeInHierarchy() && !tearingDown_) {
    Wake(c);
    if (c.enabled_ && !c.destroyed_) CallOnEnable(c);
  }
}

void World::MarkFrameIdle(Component& c, bool idle) {
  if (c.handle_.world != serial_ || c.handle_.index >= componentSlots_.size()) return;
  auto& slot = componentSlots_[c.handle_.index];
  if (slot.component != &c) return;
  for (int k = 0; k < kFrameHookCount; ++k)
    if (c.frameHooks_ & (1 << k)) byHook_[k][slot.hookOrder[k]].idle = idle;
}

void World::ReleaseObjectSlot(GameObject& o) {
  auto& slot = objects_[o.handle_.index];
  order_[slot.order] = nullptr;
  NextGeneration(slot.generation);
  freeObjects_.push_back(o.handle_.index);
  --liveObjects_;
  ++objectGaps_;
  componentsDirty_ = true;
  slot.object.reset();  // the object goes here
}

void World::ReleaseComponentSlot(Component& c) {
  auto& slot = componentSlots_[c.handle_.index];
  components_[slot.order] = nullptr;
  byType_[c.typeId_][slot.typeOrder] = nullptr;
  for (int k = 0; k < kFrameHookCount; ++k)
    if (c.frameHooks_ & (1 << k)) byHook_[k][slot.hookOrder[k]] = {};
  slot.component = nullptr;
  slot.routines.clear();  // stopped with the component; the world drops them at the frame's end
  NextGeneration(slot.generation);
  freeComponents_.push_back(c.handle_.index);
  ++componentGaps_;
  componentsDirty_ = true;
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  // Every walk over these lists skips the nulls, so closing the gaps (which visits every
  // survivor) waits until a quarter of a list is gaps: a storm destroys shots every frame.
  // The gaps are counted as they are made. Each index has at most as many as components_.
  if (componentGaps_ * 4 < components_.size() && objectGaps_ * 4 < order_.size()) return;
  CloseGaps(components_, [this](Component& c, size_t n) { componentSlots_[c.handle_.index].order = n; });
  for (auto& list : byType_)
    CloseGaps(list, [this](Component& c, size_t n) { componentSlots_[c.handle_.index].typeOrder = n; });
  for (int k = 0; k < kFrameHookCount; ++k) {
    auto& list = byHook_[k];
    size_t n = 0;
    for (const HookEntry& e : list)
      if (e.component) {
        componentSlots_[e.component->handle_.index].hookOrder[k] = n;
        list[n++] = e;
      }
    list.resize(n);
  }
  CloseGaps(order_, [this](GameObject& o, size_t n) { objects_[o.handle_.index].order = n; });
  componentGaps_ = objectGaps_ = 0;
  componentsDirty_ = false;
}

}  // namespace halvion
