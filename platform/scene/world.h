#pragma once
// The world owns every object of the running game and drives the frame loop:
//   begin frame → Start for new components → fixed steps (FixedUpdate, physics) →
//   Update → routines → tweens → LateUpdate → render → end-of-frame routines →
//   deferred destroys → a requested scene load.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/time.h"
#include "platform/scene/world_system.h"

namespace halvion {

class Resources;
struct ObjectDesc;

class World {
 public:
  // Without a loader the world builds objects by hand only (tests, benchmarks).
  explicit World(std::unique_ptr<SceneLoader> loader = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to; the newest world made current wins.
  static World* Current();
  void MakeCurrent();
  uint32_t serial() const { return serial_; }

  // The content folder, when the world has one.
  Resources* resources() const;
  SceneLoader* loader() const { return loader_.get(); }

  // ---- objects
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A copy of the named template (content/templates), at a world position and heading.
  // Unknown names log a line and give null.
  GameObject* Instantiate(std::string_view templateName, Vector3 position, float rotation = 0);
  GameObject* Instantiate(std::string_view templateName);
  // A copy of a live object: rebuilt from the content it came from.
  GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation = 0);
  // Builds a described tree under `parent`; position and rotation override the description's
  // (as world values) when given. Throws BuildError for broken fields.
  GameObject* Instantiate(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent,
                          const Vector3* position = nullptr, const float* rotation = nullptr);

  // Goes at the end of this frame, or of the frame in which `delay` scaled seconds have passed.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  // At once, with its children and OnDestroy calls (not from inside a component's hook).
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // Active objects only, as the game looks them up. Name may be a path "A/B".
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The first T in creation order (a T or a class derived from it).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* best = nullptr;
    size_t bestOrder = SIZE_MAX;
    for (ComponentTypeId id = 0; id < byType_.size(); ++id) {
      if (!ClassIsA<T>(id)) continue;
      for (Component* c : byType_[id])
        if (Findable(c, includeInactive)) {
          if (size_t order = OrderOf(*c); order < bestOrder) {
            best = AsA<T>(c);
            bestOrder = order;
          }
          break;
        }
    }
    return best;
  }
  // Every T in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<std::pair<size_t, T*>> found;
    int classes = 0;
    for (ComponentTypeId id = 0; id < byType_.size(); ++id) {
      if (!ClassIsA<T>(id)) continue;
      ++classes;
      for (Component* c : byType_[id])
        if (Findable(c, includeInactive)) found.emplace_back(OrderOf(*c), AsA<T>(c));
    }
    // Each class's list is in creation order already; several lists are merged.
    if (classes > 1)
      std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (const auto& [order, t] : found) out.push_back(t);
    return out;
  }
  // Every live object, in creation order (destroyed ones excluded).
  std::vector<GameObject*> AllObjects() const;
  size_t objectCount() const { return liveObjects_; }

  // ---- scenes
  // Replaces the current scene at the end of this frame; names match without regard to case.
  void LoadScene(std::string_view name);
  // Replaces the current scene now (start-up and tests). Throws BuildError for broken content
  // or an unknown name.
  void LoadSceneNow(std::string_view name);
  bool SceneExists(std::string_view name) const;
  const std::string& sceneName() const { return sceneName_; }
  const std::string& pendingScene() const { return pendingScene_; }

  // ---- building (for a scene loader)
  // An object whose components sleep (no Awake, no OnEnable) until FinishBuild.
  GameObject* CreateUnbuilt(std::string name);
  // The objects stand complete: the active trees among them wake, each from its top.
  void FinishBuild(const std::vector<GameObject*>& built);
  // Takes half-built objects back without a hook (content failed midway).
  void DiscardBuild(const std::vector<GameObject*>& built);

  // ---- clock and loop
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  double realtimeSinceStartup() const { return realtime_; }
  // One frame of `unscaledDeltaTime` seconds.
  void Tick(float unscaledDeltaTime);
  // Set by Quit(); the driver ends the loop.
  bool quitRequested() const { return quitRequested_; }
  void Quit() { quitRequested_ = true; }
  // The game went to the background (true) or came back (false): every live component that
  // has woken hears OnApplicationPause. A repeat of the state it is in sends nothing (a
  // minimised window is also hidden).
  void SendApplicationPause(bool paused);
  bool applicationPaused() const { return applicationPaused_; }

  // ---- systems
  template <class S>
  S* GetSystem() const {
    // A handful of systems, asked for many times a frame: comparing type records beats
    // hashing the type's name. The same type from another library has another record.
    const std::type_info& type = typeid(S);
    for (const auto& [t, s] : systemIndex_)
      if (t == &type) return static_cast<S*>(s);
    for (const auto& [t, s] : systemIndex_)
      if (*t == type) return static_cast<S*>(s);
    return nullptr;
  }
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    auto same = std::find_if(systemIndex_.begin(), systemIndex_.end(),
                             [](const auto& e) { return *e.first == typeid(S); });
    if (same != systemIndex_.end())
      same->second = system.get();  // the latest of a type is the one found
    else
      systemIndex_.emplace_back(&typeid(S), system.get());
    systems_.push_back(std::move(system));
    return ref;
  }

  // ---- routines (used through Component)
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  size_t runningRoutines() const;

  // ---- hooks
  // The component whose hook is running now (null between hooks).
  Component* runningComponent() const { return ResolveComponent(runningHook_); }
  // Marks a component's hook as running for as long as it lives.
  class HookOwner {
   public:
    explicit HookOwner(Component& component)
        : world_(component.gameObject().world()), previous_(world_.runningHook_) {
      world_.runningHook_ = component.handle();
    }
    ~HookOwner() { world_.runningHook_ = previous_; }
    HookOwner(const HookOwner&) = delete;
    HookOwner& operator=(const HookOwner&) = delete;

   private:
    World& world_;
    Handle previous_;
  };

  // ---- handle resolution (used by Ref)
  GameObject* ResolveObject(const Handle& h) const;
  Component* ResolveComponent(const Handle& h) const;

 private:
  friend class GameObject;
  friend class Component;
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
    size_t order = 0;  // position in order_
  };
  struct RoutineEntry;
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
    size_t order = 0;                        // position in components_
    size_t typeOrder = 0;                    // position in byType_[its class]
    size_t hookOrder[kFrameHookCount] = {};  // position in each byHook_ list it is in
    std::vector<RoutineEntry*> routines;     // the routines it started that are still kept
  };
  struct PendingDestroy {
    Handle object;     // set for objects
    Handle component;  // set for components
    double at = 0;     // scaled time
  };
  void RegisterComponent(GameObject& object, Component& component);
  // Copies the component's idle flag into its places in the frame hook lists.
  void MarkFrameIdle(Component& component, bool idle);
  GameObject* NewObject(std::string name);
  GameObject* InstantiateNamed(std::string_view templateName, const Vector3* position, const float* rotation);
  // The old scene goes as a whole; objects kept across loads stay.
  void ClearScene();
  void AwakeTree(GameObject& root);
  // The lifecycle hooks, guarded; Wake marks the component woken and calls Awake.
  void Wake(Component& component);
  void CallOnEnable(Component& component);
  void CallOnDisable(Component& component);
  void CallOnDestroy(Component& component);
  void ActivationChanged(GameObject& object, bool wasActive);
  void RunStarts();
  void RunRoutines(bool endOfFrame);
  // Drops the routines that ended, and their places in their owners' lists.
  void SweepRoutines();
  void ProcessDestroys(bool all);
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  // OnDisable (when it was active) and OnDestroy, routines stopped; the memory stays for now.
  void RetireComponent(Component& component, bool wasActive);
  void ReleaseComponentSlot(Component& component);
  void ReleaseObjectSlot(GameObject& object);
  void CompactComponents();
  void ReplaceScene(std::string_view name);
  // Calls fn on every started, enabled component of an active object, in creation order.
  template <class Fn>
  void ForEachComponent(int hookIndex, std::string_view hook, Fn&& fn);
  static bool Findable(const Component* c, bool includeInactive) {
    return c && c->alive() && (includeInactive || c->isActiveAndEnabled());
  }
  size_t OrderOf(const Component& c) const { return componentSlots_[c.handle_.index].order; }
  // Whether components of the class are Ts; learned from a live one when not known yet.
  template <class T>
  bool ClassIsA(ComponentTypeId id) const {
    // A class already learned answers from the table, without a walk to a live component.
    const auto& table = detail::typeMatches<T>;
    if (id < table.size() && table[id] >= 0) return table[id] != 0;
    for (Component* c : byType_[id])
      if (c) return IsA<T>(*c);
    return false;
  }
  template <class Fn>
  void ForEachSystem(Fn&& fn) {
    // By index: a hook may add a system (physics starts with the first collider).
    for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
  }

  std::unique_ptr<SceneLoader> loader_;
  uint32_t serial_;
  std::vector<ObjectSlot> objects_;
  std::vector<GameObject*> order_;  // live objects in creation order; null when gone
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> componentSlots_;
  std::vector<uint32_t> freeComponents_;
  std::vector<Component*> components_;           // update order = creation order; null when gone
  std::vector<std::vector<Component*>> byType_;  // by class id, in creation order; null when gone
  // Per frame hook (FixedUpdate, Update, LateUpdate): the components whose class has it, in
  // creation order; null when gone. The idle flag sits beside the pointer so the loop passes
  // an idle component by without reading it.
  struct HookEntry {
    Component* component = nullptr;
    bool idle = false;
  };
  std::vector<HookEntry> byHook_[kFrameHookCount];
  std::vector<Handle> toStart_;
  size_t liveObjects_ = 0;
  bool componentsDirty_ = false;
  size_t componentGaps_ = 0, objectGaps_ = 0;  // nulls in components_ and order_
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  // Routines waiting for the end of the frame, gathered by the frame's first pass; routines
  // from routinesScanned_ on started after it.
  std::vector<RoutineEntry*> endOfFrame_;
  size_t routinesScanned_ = 0;
  RoutineId nextRoutineId_ = 1;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<std::pair<const std::type_info*, WorldSystem*>> systemIndex_;
  TimeState time_;
  double realtime_ = 0;
  std::string sceneName_;
  std::string pendingScene_;
  Handle runningHook_;
  bool applicationPaused_ = false;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

// Here, as every handle a frame follows comes through them.
inline GameObject* World::ResolveObject(const Handle& h) const {
  if (h.world != serial_ || h.index == 0 || h.index >= objects_.size()) return nullptr;
  const auto& slot = objects_[h.index];
  return slot.generation == h.generation ? slot.object.get() : nullptr;
}

inline Component* World::ResolveComponent(const Handle& h) const {
  if (h.world != serial_ || h.index == 0 || h.index >= componentSlots_.size()) return nullptr;
  const auto& slot = componentSlots_[h.index];
  return slot.generation == h.generation ? slot.component : nullptr;
}

}  // namespace halvion
