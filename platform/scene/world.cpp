// The world itself: which world is current, construction and teardown.
#include "platform/scene/world.h"

#include "platform/scene/routine_entry.h"
#include "platform/scene/scene_loader.h"

namespace halvion {

namespace {
World* g_current = nullptr;
uint32_t g_nextSerial = 1;
}  // namespace

namespace detail {
GameObject* ResolveObject(const Handle& h) {
  if (!g_current || g_current->serial() != h.world) return nullptr;
  return g_current->ResolveObject(h);
}
Component* ResolveComponent(const Handle& h) {
  if (!g_current || g_current->serial() != h.world) return nullptr;
  return g_current->ResolveComponent(h);
}
Handle HandleOf(const GameObject* o) { return o->handle(); }
Handle HandleOf(const Component* c) { return c->handle(); }
double ScaledNow() { return g_current ? g_current->time().time : 0; }
double RealNow() { return g_current ? g_current->time().unscaledTime : 0; }
uint64_t FrameNow() { return g_current ? g_current->time().frameCount : 0; }
}  // namespace detail

World::World(std::unique_ptr<SceneLoader> loader) : loader_(std::move(loader)), serial_(g_nextSerial++) {
  objects_.emplace_back();         // index 0 is never handed out
  componentSlots_.emplace_back();  // likewise
  if (!g_current) g_current = this;
}

World::~World() {
  World* previous = g_current;
  g_current = this;
  // By index: an OnDestroy may still make objects; they go too, unwoken, so no chain of
  // OnDestroy calls can keep the world alive.
  tearingDown_ = true;
  for (size_t i = 0; i < order_.size(); ++i)
    if (GameObject* o = order_[i]; o && !o->transform().parent()) DestroyObjectNow(o);
  for (auto& e : routines_) e->Kill();
  routines_.clear();
  systems_.clear();
  g_current = previous == this ? nullptr : previous;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

Resources* World::resources() const { return loader_ ? loader_->resources() : nullptr; }

}  // namespace halvion
