#pragma once
// Position, heading and scale of an object, relative to its parent.
// The heading is a rotation about the view axis in degrees, counter-clockwise, 0 facing +y.
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace halvion {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition{};
  float localRotation = 0;  // degrees about z
  Vector3 localScale{1, 1, 1};

  // World-space values, composed through the parents.
  // A root object's values are its local ones; only a child composes through its parents.
  Vector3 position() const { return parent_ ? ChildPosition() : localPosition; }
  void SetPosition(Vector3 p);
  float rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
  }  // degrees, not wrapped
  void SetRotation(float degrees);
  Vector3 lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
  }
  // Angles with z wrapped into [0, 360), as game code reads headings.
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e) { SetRotation(e.z); }
  Vector3 localEulerAngles() const;

  // Forward ("up") of the heading: (-sin h, cos h); right is (cos h, sin h).
  Vector3 up() const;
  Vector3 right() const;

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { localRotation += degrees; }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  // Child by name, or a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  GameObject& gameObject() const { return owner_; }

 private:
  friend class World;
  Vector3 ChildPosition() const;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace halvion
