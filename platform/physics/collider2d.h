#pragma once
// The base of the 2D colliders. A collider's fixtures go on the nearest Rigidbody2D up its
// object's parents (its own object first), or on a static body of its own when there is none.
// Shapes follow the transform's lossy scale; changing a field at run time rebuilds them. A
// rebuild keeps the contacts the new shapes still touch (no exit, no second enter), and a scale
// change that builds the same shapes (a mirrored circle) keeps the fixtures as they are.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/physics/polygon_split.h"
#include "platform/physics/units.h"
#include "platform/scene/component.h"

namespace halvion {

class Physics2D;
class Rigidbody2D;

namespace physics {
// One shape in the frame of the body it goes on.
struct ShapeSpec {
  bool circle = true;
  Vector2 center;  // circle
  float radius = 0;
  Outline points;  // convex polygon, usable by Box2D
  bool operator==(const ShapeSpec&) const = default;
};

// Maps points of the collider's object into its body's frame.
class ShapeFrame {
 public:
  ShapeFrame(const Transform& collider, const Pose& body) : collider_(collider), body_(body) {}
  Vector2 ToBody(Vector2 local) const;
  // Lengths such as radii grow with the larger side of the lossy scale.
  float LengthScale() const;

 private:
  const Transform& collider_;
  Pose body_;
};
}  // namespace physics

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  float density() const { return density_; }
  void SetDensity(float density);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // The body this collider's fixtures are on, null for a static body of its own.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // The fixtures made from the shape (several for a concave polygon); empty while off.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  b2Body* body() const { return body_; }
  // The layer the contact filter and queries use (the object's, kept up to date).
  int physicsLayer() const { return layer_; }
  bool OverlapPoint(Vector2 worldPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLayerChanged() override;

 protected:
  Collider2D() = default;
  // The shapes of this collider mapped into its body's frame; none is fine.
  virtual void BuildShapes(const physics::ShapeFrame& frame, std::vector<physics::ShapeSpec>& out) = 0;
  // Call after a shape field changed: the fixtures are made again (a refit).
  void ShapeChanged();
  // A shape that Box2D cannot take is left out; say so once per collider.
  void WarnShape(const std::string& problem);

 private:
  friend class Physics2D;
  friend class Rigidbody2D;

  // Wants fixtures: switched on in the world and not on its way out.
  bool WantsFixtures() const;
  Rigidbody2D* FindOwner() const;
  // Goes onto its body; `mayWait` lets it wait for a body that is about to be made.
  void Attach(bool mayWait);
  // Takes the fixtures off (and its own static body away).
  void Detach();
  void Reattach() {
    Detach();
    Attach(false);
  }
  // Reattaches with the same shape kind: what it touched it still touches, so those contacts
  // neither end nor begin again (unless the new shape no longer touches).
  void Refit();
  void MakeFixtures();
  // Checks before a step whether the transform moved (static body) or the shape must be refit.
  // True when the collider must be reattached or rebuilt.
  bool NeedsRefit();
  void TeleportOwnBody();
  // The pose of the body the shapes are built in, as it is now.
  physics::Pose BodyPose() const;
  // Whether the shapes built now are those the fixtures were made from (a mirrored circle is).
  bool SameShapesNow();

  bool isTrigger_ = false;
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  Vector2 offset_;

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  bool ownBody_ = false;
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  int layer_ = 0;
  bool inWorld_ = false;  // between OnEnable and OnDisable
  bool pending_ = false;  // waiting in Physics2D for its body
  // What the shape was built from, to notice changes. The local values between this
  // object and its body's object stay put while the body moves, so they are what is compared.
  struct LocalKey {
    Vector3 position;
    float rotation = 0;
    Vector3 scale;
    bool operator==(const LocalKey&) const = default;
  };
  void RememberBuild();
  bool ChainChanged() const;
  physics::Pose ownPose_;  // own static body: the pose it was put at
  Vector3 builtScale_{1, 1, 1};
  const Transform* builtParent_ = nullptr;
  std::vector<LocalKey> builtChain_;  // on another object's body: this object up to that one
  std::vector<physics::ShapeSpec> builtShapes_, shapesNow_;  // as BuildShapes gave them
  bool warned_ = false;
  size_t index_ = 0;  // in Physics2D's list
};

}  // namespace halvion
