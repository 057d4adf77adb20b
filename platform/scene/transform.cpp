/*
 * Converts between local and world space through the parent chain, and edits that chain. Only
 * local values are stored, so a world write is first turned into a local one through the current
 * parent. Points go out through scale, rotation, then translation, and come back in reverse.
 * SetParent builds on this, reading the world pose under the old parent and writing it back under
 * the new one.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"

namespace halvion {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vector3 Transform::ChildPosition() const { return parent_->TransformPoint(localPosition); }

void Transform::SetPosition(Vector3 p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(float degrees) {
  // Under a parent at 90, asking for 30 stores -60; rotation() adds the 90 back.
  localRotation = parent_ ? degrees - parent_->rotation() : degrees;
}

static float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative such as -0.000001 rounds to exactly 360 after the addition, which would fall
  // outside [0, 360).
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

Vector3 Transform::eulerAngles() const { return {0, 0, Wrap360(rotation())}; }
Vector3 Transform::localEulerAngles() const { return {0, 0, Wrap360(localRotation)}; }

Vector3 Transform::up() const {
  float r = rotation() * Mathf::Deg2Rad;
  return {-std::sin(r), std::cos(r), 0};
}

Vector3 Transform::right() const {
  float r = rotation() * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r), 0};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled = Vector3::Scale(local, localScale);
  // Local (1, 0, 0) with scale 2, rotation 90 and position (5, 0, 0) becomes (2, 0, 0), then (0,
  // 2, 0), then (5, 2, 0).
  Vector3 p = RotateZ(scaled, localRotation) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = RotateZ(p - localPosition, -localRotation);
  // An axis scaled to zero has no inverse, so its coordinate comes back as 0.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(unrotated.x, localScale.x), div(unrotated.y, localScale.y), div(unrotated.z, localScale.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // Read before relinking, since these getters compose through the current parent.
  Vector3 pos = position();
  float rot = rotation();
  Vector3 scale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_.RefreshActivity();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // A zero parent axis leaves the old world scale as the local value.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  owner_.HierarchyChanged(wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[i];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first match not marked for destruction is taken without backtracking: with two children
    // named A, "A/B" looks only under the first.
    for (Transform* c : current->children_)
      if (!c->owner_.destroyRequested() && c->owner_.name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* other) const {
  // The walk starts at this transform, so it counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace halvion
