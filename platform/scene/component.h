#pragma once
// The base of every behaviour on an object. The world calls these hooks:
// Awake once the object is built and active, Start before the first Update,
// FixedUpdate every physics step, Update and LateUpdate every frame, contact and trigger
// callbacks after the physics step, OnDestroy when the component goes.
#include <cstdint>
#include <string>

#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace halvion {

class GameObject;
class Transform;
class World;
struct Collision2D;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnCollisionEnter2D(const Collision2D& c) {}
  virtual void OnCollisionExit2D(const Collision2D& c) {}
  virtual void OnTriggerEnter2D(const Collision2D& c) {}
  virtual void OnTriggerExit2D(const Collision2D& c) {}
  // The object's layer changed (physics refilters its colliders).
  virtual void OnLayerChanged() {}

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return *transform_; }
  World& world() const;
  const std::string& name() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  // The FrameHook bits of its class (component_type.h).
  uint8_t hooks() const { return frameHooks_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }
  // Not destroyed and its object not on its way out.
  bool alive() const;

  template <class T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait; it then resumes on the world's clock
  // and ends with this component.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  Handle handle() const { return handle_; }
  bool started() const { return started_; }  // its Start has run
  // The number of this component's class (see component_type.h); kNoTypeId until it is added.
  static constexpr uint32_t kNoTypeId = UINT32_MAX;
  uint32_t typeId() const { return typeId_; }
  // It said it has nothing to do in its frame hooks (SetFrameIdle).
  bool frameIdle() const { return frameIdle_; }

 protected:
  // Idle: its FixedUpdate, Update and LateUpdate would do nothing until something it owns
  // changes, so the frame loop passes it by without touching it. The component clears it
  // again when it has work (a particle system that ran out, until it plays or emits).
  void SetFrameIdle(bool idle);

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here for the many calls a frame makes
  Handle handle_;
  uint32_t typeId_ = kNoTypeId;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;       // destroy requested; it goes at the end of the frame
  bool startedRoutine_ = false;  // has ever started a routine: only then is there one to stop
  bool frameIdle_ = false;       // passed by in the frame hooks (SetFrameIdle)
  uint8_t frameHooks_ = 15;      // FrameHook bits of its class: the hooks it has
};

}  // namespace halvion
