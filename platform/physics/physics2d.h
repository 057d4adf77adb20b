#pragma once
// The 2D physics of a world: one Box2D world stepped inside every fixed step of the frame
// loop, after the components' FixedUpdate. Before a step, bodies whose transforms were moved
// by code are teleported there; after it, the bodies' poses are written back to the
// transforms and the contacts of the step are delivered to the objects' components.
//
// Contacts: Box2D only makes them when at least one side is a dynamic body, so a kinematic
// or static trigger never hears another kinematic or static collider. An object destroyed
// with World::Destroy keeps colliding until the end of its frame, but hears nothing more.
//
// Units: one unit is 100 pixels. Box2D moves a body at most b2_maxTranslation (2 units) per
// step, so speeds are capped at 100 units/s with the 0.02 s step; the game's crafts and shots
// stay far below that. Rigidbody2D::MovePosition over more than 2 units in one step falls short.
#include <box2d/box2d.h>

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/physics/contact_events.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/units.h"
#include "platform/scene/world_system.h"

namespace halvion {

class World;
class Rigidbody2D;
class Collider2D;
class Transform;

class Physics2D : public WorldSystem {
 public:
  // Box2D's recommended iterations; more buys stiffer stacks, which the game does not need.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A ray with no length limit stops here (in units).
  static constexpr float kLongestRay = 100000.0f;

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The world's physics, made on first use (with the layer matrix of settings/physics.json).
  static Physics2D& Of(World& world);
  // Null when the world has none yet.
  static Physics2D* Find(const World& world);

  // Applied at every step; (0, 0) unless a scene asks.
  Vector2 gravity{0, 0};
  // Whether queries report trigger colliders (the game counts obstacles, triggers included).
  bool queriesHitTriggers = true;
  // Whether a ray or line starting inside a collider reports it (at distance 0).
  bool queriesStartInColliders = true;

  // ---- layers
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  const physics::LayerMatrix& layerMatrix() const { return matrix_; }

  // ---- queries (the physics state of the last step; colliders made since are included)
  // The nearest collider on the line, or an empty hit.
  RaycastHit2D Linecast(Vector2 from, Vector2 to, int layerMask = kAllLayers);
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kLongestRay,
                       int layerMask = kAllLayers);
  // Every collider the line crosses, nearest first, at most hits.size() of them; returns
  // how many were written.
  int LinecastAll(Vector2 from, Vector2 to, std::span<RaycastHit2D> hits, int layerMask = kAllLayers);
  Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = kAllLayers);

  // ---- stepping
  // One step of dt seconds: sync, simulate, write back, deliver contacts.
  void Step(float dt);
  // Teleports bodies whose transforms were moved by code and refits changed colliders.
  void SyncTransforms();

  void FixedStep(World& world, float fixedDeltaTime) override;

  World& world() const { return world_; }
  b2World& box2d() { return box2d_; }
  size_t bodyCount() const { return bodies_.size(); }
  // Contacts waiting for delivery (they go out after the next step).
  size_t queuedContacts() const { return contacts_.queued(); }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  // Component bookkeeping (no Box2D calls here).
  void AddBody(Rigidbody2D* body, physics::Pose written);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  // The collider's shapes were built again at its present scale.
  void ColliderRebuilt(Collider2D* collider);
  void AddPending(Collider2D* collider);
  void RemovePending(Collider2D* collider);
  // Colliders that waited for their body get it now (or a static one of their own).
  void FlushPending();
  bool Accepts(const Collider2D& collider, int layerMask) const;
  void RefilterAll();
  // The first half of SyncTransforms: waiting colliders attached, changed ones refit.
  void RefitChanged();

  World& world_;
  physics::LayerMatrix matrix_;
  physics::ContactQueue contacts_;
  b2World box2d_;
  // Each body with what the passes around a step read of it, side by side, so that a body
  // nothing moved by code, and that was asked for no move, is synced without reading its
  // component.
  struct BodySlot {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    physics::Pose written;  // the transform's pose as last synced
    bool moves = false;     // a MovePosition or MoveRotation waits for the next step
  };
  std::vector<BodySlot> bodies_;
  // Each collider with what the check before a step reads of it, kept side by side so that a
  // collider on its own object's body (every shot's) is checked without reading the collider.
  struct ColliderSlot {
    Collider2D* collider = nullptr;
    const Transform* transform = nullptr;
    Vector3 builtScale;  // the collider's, as its shapes were built
    bool plain = false;  // on its own object's body: only a change of scale refits it
  };
  std::vector<ColliderSlot> colliders_;
  std::vector<Collider2D*> pending_;
  std::vector<Collider2D*> refit_;                  // scratch for SyncTransforms
  std::vector<physics::ContactRecord> delivering_;  // scratch for delivery
};

}  // namespace halvion
