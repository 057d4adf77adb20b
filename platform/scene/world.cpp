#include "platform/scene/world.h"

#include <algorithm>
#include <cctype>

#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/scene/hook_guard.h"
#include "platform/scene/layers.h"

namespace halvion {
namespace {
World* g_current = nullptr;
uint32_t g_nextSerial = 1;
}  // namespace

struct World::RoutineEntry {
  detail::RoutineState state;
  Handle owner;
  std::coroutine_handle<Routine::promise_type> root;
  bool dead = false;
  bool running = false;  // inside resume(): its frame must not be destroyed yet

  void Kill() {
    dead = true;
    if (!running && root) {
      root.destroy();
      root = {};
    }
  }
  void Resume() {
    running = true;
    state.leaf.resume();
    running = false;
    if (state.wake == detail::WakeKind::Done) dead = true;
    if (dead && root) {
      root.destroy();
      root = {};
    }
  }
};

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

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine failed: ") + e.what());
  } catch (...) {
    Log::Error("a routine failed");
  }
}

World::World(std::shared_ptr<Resources> resources)
    : resources_(std::move(resources)), serial_(g_nextSerial++) {
  objects_.emplace_back();         // index 0 is never handed out
  componentSlots_.emplace_back();  // likewise
  if (!g_current) g_current = this;
  if (resources_) {
    const auto& layers = resources_->Settings("layers");
    if (layers.contains("layers")) {
      try {
        Layers::Configure(layers["layers"].get<std::vector<std::string>>());
      } catch (const std::exception& e) {
        throw ContentError("settings/layers.json: \"layers\" must be a list of names (" +
                           std::string(e.what()) + ")");
      }
    }
  }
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

// ---------------------------------------------------------------- objects

namespace {
// Generation 0 marks "no handle", so a wrapping counter skips it.
void NextGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;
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

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* o = NewObject(std::move(name));
  o->built_ = true;
  if (parent) o->transform().SetParent(parent, false);
  return o;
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
  toStart_.push_back(c.handle_);
  if (object.built_ && object.activeInHierarchy() && !tearingDown_) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.destroyed_) c.OnEnable();
  }
}

GameObject* World::BuildTree(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                             FieldContext& ctx, std::vector<GameObject*>& built) {
  GameObject* o = NewObject(desc->name);
  built.push_back(o);
  o->source_ = desc;
  o->tag = desc->tag;
  int layer = Layers::NameToLayer(desc->layer);
  if (layer < 0)
    throw ContentError(desc->origin + ": object \"" + desc->name + "\": unknown layer \"" + desc->layer +
                       "\"");
  o->layer_ = layer;
  o->active_ = desc->active;
  o->transform().localPosition = desc->position;
  o->transform().localRotation = desc->rotation;
  o->transform().localScale = desc->scale;
  if (parent) o->transform().SetParent(parent, false);
  if (!ctx.root()) ctx.set_root(o);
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
  for (const auto& child : desc->children) BuildTree(child, &o->transform(), ctx, built);
  return o;
}

void World::FinishBuild(std::vector<GameObject*>& built, FieldContext& ctx) {
  ctx.ResolveDeferred();
  for (GameObject* o : built) o->built_ = true;
  for (GameObject* o : built)
    if (!o->transform().parent() ||
        std::find(built.begin(), built.end(), &o->transform().parent()->gameObject()) == built.end())
      AwakeTree(*o);
}

GameObject* World::Instantiate(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                               const Vector3* position, const float* rotation) {
  FieldContext ctx;
  std::vector<GameObject*> built;
  GameObject* root = nullptr;
  try {
    root = BuildTree(desc, parent, ctx, built);
    if (position) root->transform().set_position(*position);
    if (rotation) root->transform().set_rotation(*rotation);
    ctx.ResolveDeferred();
  } catch (...) {
    // Leave nothing half-built behind.
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
      GameObject* o = *it;
      for (auto& c : o->components_) c->destroyed_ = true;
      o->destroyRequested_ = true;
    }
    if (!built.empty()) DestroyObjectNow(built.front());
    throw;
  }
  for (GameObject* o : built) o->built_ = true;
  AwakeTree(*root);
  return root;
}

GameObject* World::InstantiateNamed(std::string_view templateName, const Vector3* position,
                                    const float* rotation) {
  if (!resources_) {
    Log::Warning("no content to make \"" + std::string(templateName) + "\" from");
    return nullptr;
  }
  try {
    auto desc = resources_->Template(templateName);
    if (!desc) {
      Log::Warning("no template \"" + std::string(templateName) + "\"");
      return nullptr;
    }
    return Instantiate(desc, nullptr, position, rotation);
  } catch (const ContentError& e) {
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

GameObject* World::Instantiate(const GameObject& original, Vector3 position, float rotation) {
  if (!original.source_) {
    Log::Warning("\"" + original.name + "\" was not made from content and cannot be copied");
    return nullptr;
  }
  try {
    return Instantiate(original.source_, nullptr, &position, &rotation);
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

void World::AwakeTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->active_ || o->destroyRequested_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_ || c->destroyed_) continue;
      c->awoken_ = true;
      c->Awake();
      if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) c->OnEnable();
    }
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

void World::ActivationChanged(GameObject& object, bool wasActive) {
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
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        if (c->enabled_ && !c->destroyed_) c->OnEnable();
      } else if (c->awoken_ && c->enabled_) {
        c->OnDisable();
        StopRoutines(*c);  // routines stop when their object is switched off
      }
    }
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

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
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    o->destroyRequested_ = true;
    for (Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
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
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) ReleaseComponentSlot(*c);
    auto& slot = objects_[o->handle_.index];
    order_[slot.order] = nullptr;
    NextGeneration(slot.generation);
    freeObjects_.push_back(o->handle_.index);
    --liveObjects_;
    slot.object.reset();
  }
}

void World::RetireComponent(Component& c, bool wasActive) {
  if (c.destroyed_) return;
  StopRoutines(c);
  if (c.awoken_ && c.enabled_ && wasActive) c.OnDisable();
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
}

void World::ReleaseComponentSlot(Component& c) {
  auto& slot = componentSlots_[c.handle_.index];
  components_[slot.order] = nullptr;
  byType_[c.typeId_][slot.typeOrder] = nullptr;
  slot.component = nullptr;
  NextGeneration(slot.generation);
  freeComponents_.push_back(c.handle_.index);
  componentsDirty_ = true;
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
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroys_) (all || p.at <= time_.time ? due : later).push_back(p);
    if (due.empty()) break;
    pendingDestroys_ = std::move(later);
    for (auto& p : due) {
      if (p.object.generation) {
        if (GameObject* o = ResolveObject(p.object)) DestroyObjectNow(o);
      } else if (Component* c = ResolveComponent(p.component)) {
        DestroyComponentNow(c);
      }
    }
  }
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  size_t n = 0;
  for (Component* c : components_)
    if (c) {
      componentSlots_[c->handle_.index].order = n;
      components_[n++] = c;
    }
  components_.resize(n);
  for (auto& list : byType_) {
    n = 0;
    for (Component* c : list)
      if (c) {
        componentSlots_[c->handle_.index].typeOrder = n;
        list[n++] = c;
      }
    list.resize(n);
  }
  n = 0;
  for (GameObject* o : order_)
    if (o) {
      objects_[o->handle_.index].order = n;
      order_[n++] = o;
    }
  order_.resize(n);
  componentsDirty_ = false;
}

GameObject* World::ResolveObject(const Handle& h) const {
  if (h.world != serial_ || h.index == 0 || h.index >= objects_.size()) return nullptr;
  const auto& slot = objects_[h.index];
  return slot.generation == h.generation ? slot.object.get() : nullptr;
}

Component* World::ResolveComponent(const Handle& h) const {
  if (h.world != serial_ || h.index == 0 || h.index >= componentSlots_.size()) return nullptr;
  const auto& slot = componentSlots_[h.index];
  return slot.generation == h.generation ? slot.component : nullptr;
}

// ---------------------------------------------------------------- finding

GameObject* World::Find(std::string_view name) const {
  bool rootOnly = !name.empty() && name.front() == '/';
  if (rootOnly) name.remove_prefix(1);
  size_t slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (GameObject* o : order_) {
    if (!o || o->destroyRequested_ || o->name != first) continue;
    if (rootOnly && o->transform().parent()) continue;
    GameObject* target = o;
    if (slash != std::string_view::npos) {
      Transform* t = o->transform().Find(name.substr(slash + 1));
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

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (o && !o->destroyRequested_) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

bool World::SceneExists(std::string_view name) const { return resources_ && resources_->HasScene(name); }

void World::LoadSceneNow(std::string_view name) {
  if (!resources_) throw ContentError("no content folder to load scene \"" + std::string(name) + "\" from");
  auto scene = resources_->Scene(name);
  if (!scene) throw ContentError("no scene \"" + std::string(name) + "\"");
  // The old scene goes first, as a whole.
  std::vector<GameObject*> roots;
  for (GameObject* o : order_)
    if (o && !o->transform().parent() && !o->persistent_) roots.push_back(o);
  for (GameObject* o : roots) DestroyObjectNow(o);
  CompactComponents();
  sceneName_ = scene->name;
  std::vector<GameObject*> built;
  FieldContext ctx;
  try {
    for (const auto& desc : scene->objects) {
      ctx.set_root(nullptr);
      BuildTree(desc, nullptr, ctx, built);
    }
    ctx.ResolveDeferred();
  } catch (...) {
    for (GameObject* o : built)
      if (ResolveObject(o->handle()) == o && !o->transform().parent()) {
        for (auto& c : o->components_) c->awoken_ = false;
      }
    std::vector<GameObject*> builtRoots;
    for (GameObject* o : built)
      if (!o->transform().parent()) builtRoots.push_back(o);
    for (GameObject* o : builtRoots) DestroyObjectNow(o);
    throw;
  }
  for (GameObject* o : built) o->built_ = true;
  for (GameObject* o : built)
    if (!o->transform().parent()) AwakeTree(*o);
  ForEachSystem([&](WorldSystem& s) { s.SceneLoaded(*this); });
}

void World::ReplaceScene(std::string_view name) {
  try {
    LoadSceneNow(name);
  } catch (const ContentError& e) {
    Log::Error(std::string("scene \"") + std::string(name) + "\" could not be loaded: " + e.what());
  }
}

// ---------------------------------------------------------------- loop

void World::SendApplicationPause(bool paused) {
  if (paused == applicationPaused_) return;
  applicationPaused_ = paused;
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->alive() && c->awoken_)
      RunHook(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void World::RunStarts() {
  if (toStart_.empty()) return;
  std::vector<Handle> pending;
  pending.swap(toStart_);
  std::vector<Handle> notYet;
  for (const Handle& h : pending) {
    Component* c = ResolveComponent(h);
    if (!c || c->destroyed_) continue;
    if (!c->awoken_ || !c->isActiveAndEnabled()) {
      notYet.push_back(h);
      continue;
    }
    c->started_ = true;
    RunHook(*c, "Start", [c] { c->Start(); });
  }
  // Components added during the Starts went to toStart_; keep both.
  notYet.insert(notYet.end(), toStart_.begin(), toStart_.end());
  toStart_.swap(notYet);
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  // By index: a hook may add a system (physics starts with the first collider).
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

World::HookOwner::HookOwner(Component& component)
    : world_(component.world()), previous_(component.world().runningHook_) {
  world_.runningHook_ = component.handle();
}
World::HookOwner::~HookOwner() { world_.runningHook_ = previous_; }

template <class Fn>
void World::ForEachComponent(Fn&& fn) {
  // Components added during the pass wait for the next frame (they have not started).
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c || c->destroyed_ || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
    fn(*c);
  }
}

void World::Tick(float unscaledDeltaTime) {
  inFrame_ = true;
  TimeState& t = time_;
  ++t.frameCount;
  float dt = std::max(0.0f, unscaledDeltaTime);
  float capped = std::min(dt, t.maximumDeltaTime);
  t.unscaledDeltaTime = dt;
  t.deltaTime = capped * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += dt;
  realtime_ += dt;

  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(*this); });
  RunStarts();

  if (t.fixedDeltaTime > 0) {
    t.fixedAccumulator += t.deltaTime;
    float frameDelta = t.deltaTime;
    while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
      t.fixedAccumulator -= t.fixedDeltaTime;
      t.fixedTime += t.fixedDeltaTime;
      t.inFixedStep = true;
      t.deltaTime = t.fixedDeltaTime;
      ForEachComponent([](Component& c) { RunHook(c, "FixedUpdate", [&c] { c.FixedUpdate(); }); });
      ForEachSystem([&](WorldSystem& s) { s.FixedStep(*this, t.fixedDeltaTime); });
      t.inFixedStep = false;
      t.deltaTime = frameDelta;
    }
  }

  ForEachComponent([](Component& c) { RunHook(c, "Update", [&c] { c.Update(); }); });
  RunRoutines(false);
  ForEachSystem([&](WorldSystem& s) { s.AfterRoutines(*this, t.deltaTime); });
  ForEachComponent([](Component& c) { RunHook(c, "LateUpdate", [&c] { c.LateUpdate(); }); });
  ForEachSystem([&](WorldSystem& s) { s.Render(*this); });
  RunRoutines(true);
  ProcessDestroys(false);
  CompactComponents();
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return e->dead; }),
                  routines_.end());
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(*this); });
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    ReplaceScene(name);
  }
  inFrame_ = false;
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid() || owner.destroyed_) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->root = routine.release();
  entry->owner = owner.handle();
  entry->state.id = nextRoutineId_++;
  entry->root.promise().state = &entry->state;
  entry->state.leaf = entry->root;
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  RoutineId id = e->state.id;
  e->Resume();
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (!e->dead && e->state.id == id) e->Kill();
}

void World::StopRoutines(const Component& owner) {
  for (auto& e : routines_)
    if (!e->dead && e->owner == owner.handle()) e->Kill();
}

size_t World::runningRoutines() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; });
}

void World::RunRoutines(bool endOfFrame) {
  using detail::WakeKind;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->dead) continue;
    Component* owner = ResolveComponent(e->owner);
    if (!owner || owner->destroyed_) {
      e->Kill();
      continue;
    }
    const auto& s = e->state;
    bool due = false;
    if (endOfFrame) {
      due = s.wake == WakeKind::EndOfFrame && time_.frameCount >= s.wakeFrame;
    } else {
      switch (s.wake) {
        case WakeKind::Now:
          due = true;
          break;
        case WakeKind::ScaledTime:
          due = time_.time >= s.wakeAt;
          break;
        case WakeKind::RealTime:
          due = time_.unscaledTime >= s.wakeAt;
          break;
        case WakeKind::NextFrame:
          due = time_.frameCount >= s.wakeFrame;
          break;
        case WakeKind::EndOfFrame:
          break;  // only in the end-of-frame pass
        case WakeKind::Done:
          break;
      }
    }
    if (!due) continue;
    e->Resume();
  }
}

}  // namespace halvion
