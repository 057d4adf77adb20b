#pragma once
// A body under the 2D simulation. Its b2Body exists while the component is enabled on an
// active object, made at the object's world pose; colliders on the object and below it
// put their fixtures on it. Units: metres, kilograms, seconds; every angle, turn rate and
// torque is in degrees (counter-clockwise, a heading of 0 facing +y), as the transforms are.
#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/units.h"
#include "platform/scene/component.h"

namespace halvion {

class Physics2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  // ---- settings (any time; before the body exists they wait for it)
  float mass() const { return mass_; }
  // Above 0. The rotational inertia follows from the colliders' shapes scaled to this mass.
  void SetMass(float mass);
  // Linear damping per second (Box2D's: v <- v / (1 + h * drag) each step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Continuous collision against other moving bodies (fast shots).
  bool isBullet() const { return isBullet_; }
  void SetIsBullet(bool bullet);

  // ---- motion
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The body's pose; setting it teleports the body and its transform at once.
  Vector2 position() const;
  void SetPosition(Vector2 position);
  float rotation() const;
  void SetRotation(float degrees);
  // Moves there during the next step (colliding on the way), then keeps the old velocity.
  // Exact for kinematic bodies; dynamic ones may be stopped by what they hit.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  // Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
  // Kinematic and static bodies ignore both.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // In degrees, as angularVelocity: an impulse changes angularVelocity by torque / inertia
  // degrees per second; a force does so per second of the step.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Rotational inertia about the centre of mass (0 with frozen rotation or no shapes).
  float inertia() const;
  Vector2 worldCenterOfMass() const;
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend class Collider2D;

  // True (with a warning) when a value is not finite.
  bool Refuse(const char* what, bool finite);
  void CreateBody();
  void DestroyBody();
  // Box2D resets the mass from densities whenever fixtures or the rotation flag change;
  // this puts the chosen mass back.
  void ApplyMass();
  physics::Pose TransformPose() const;
  // The pose its transform was last synced at; only while it has a body (its slot holds it).
  physics::Pose& written();
  // Before a step: follow the transform when code moved it.
  static void Teleport(Physics2D::BodySlot& slot);
  // Before a step: borrow the velocity that carries out MovePosition / MoveRotation.
  void PrepareMove(float dt);
  // After a step: undo the MovePosition velocity and write the pose to the transform.
  static void AfterStep(Physics2D::BodySlot& slot);

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 0;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool freezeRotation_ = false;
  bool isBullet_ = false;
  Vector2 velocity_;           // kept while there is no body
  float angularVelocity_ = 0;  // degrees per second, likewise
  std::optional<Vector2> moveTo_;
  std::optional<float> rotateTo_;
  // MovePosition/MoveRotation borrow the velocity for one step; these put it back.
  bool movingLinear_ = false;
  bool movingAngular_ = false;
  b2Vec2 savedVelocity_{0, 0};
  float savedAngularVelocity_ = 0;

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  bool inWorld_ = false;
  bool warnedNotFinite_ = false;
  std::vector<Collider2D*> colliders_;
  size_t index_ = 0;  // in Physics2D's list
};

}  // namespace halvion
