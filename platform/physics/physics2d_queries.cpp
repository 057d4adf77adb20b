// Ray, line and circle queries of Physics2D.
// Debian's Box2D 2.4.1 reports sensors and ignores filters in its ray casts, and a ray that
// starts inside a fixture does not report that fixture: the layer mask and the trigger
// setting are applied here, and fixtures holding the start point are found by a point test.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace halvion {

using physics::FromB2;
using physics::ToB2;

namespace {

struct Found {
  Collider2D* collider;
  Vector2 point;
  Vector2 normal;
  float fraction;
};

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class Accept>
class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(std::vector<Found>& found, Accept accept) : found_(found), accept_(accept) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider2D* c = ColliderOf(fixture);
    if (!accept_(*c)) return -1;  // not there for this query; go on unclipped
    found_.push_back({c, FromB2(point), FromB2(normal), fraction});
    return 1;  // keep the whole line: every collider on it counts
  }

 private:
  std::vector<Found>& found_;
  Accept accept_;
};

template <class Fn>
class AabbVisitor : public b2QueryCallback {
 public:
  explicit AabbVisitor(Fn fn) : fn_(fn) {}
  bool ReportFixture(b2Fixture* fixture) override {
    fn_(fixture);
    return true;
  }

 private:
  Fn fn_;
};

template <class Fn>
void VisitAabb(const b2World& world, Vector2 lo, Vector2 hi, Fn fn) {
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  AabbVisitor<Fn> visitor(fn);
  world.QueryAABB(&visitor, box);
}

RaycastHit2D MakeHit(const Found& f, float length) {
  RaycastHit2D hit;
  hit.collider = f.collider;
  hit.rigidbody = f.collider->attachedRigidbody();
  hit.gameObject = &f.collider->gameObject();
  hit.point = f.point;
  hit.normal = f.normal;
  hit.fraction = f.fraction;
  hit.distance = f.fraction * length;
  return hit;
}

}  // namespace

RaycastHit2D::operator bool() const { return static_cast<bool>(collider); }

bool Physics2D::Accepts(const Collider2D& collider, int layerMask) const {
  int layer = collider.physicsLayer();
  if (layer < 0 || layer >= 32 || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) return false;
  return queriesHitTriggers || !collider.isTrigger();
}

int Physics2D::LinecastAll(Vector2 from, Vector2 to, std::span<RaycastHit2D> hits, int layerMask) {
  FlushPending();
  std::vector<Found> found;
  auto accept = [this, layerMask](const Collider2D& c) { return Accepts(c, layerMask); };
  Vector2 line = to - from;
  float length = line.magnitude();
  if (queriesStartInColliders) {
    // Box2D's ray cast skips fixtures that hold the start; look for them by point.
    Vector2 against = length > 0 ? -(line / length) : Vector2{};
    Vector2 pad{b2_linearSlop, b2_linearSlop};
    VisitAabb(box2d_, from - pad, from + pad, [&](b2Fixture* f) {
      Collider2D* c = ColliderOf(f);
      if (accept(*c) && f->TestPoint(ToB2(from))) found.push_back({c, from, against, 0});
    });
  }
  // Box2D asserts on a ray of no length.
  if (line.sqrMagnitude() > 0) {
    RayCollector collector(found, accept);
    box2d_.RayCast(&collector, ToB2(from), ToB2(to));
  }
  // Nearest first; a collider of several fixtures (a concave polygon) counts once, nearest.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
  int written = 0;
  for (size_t i = 0; i < found.size() && written < static_cast<int>(hits.size()); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = found[j].collider == found[i].collider;
    if (!seen) hits[written++] = MakeHit(found[i], length);
  }
  return written;
}

RaycastHit2D Physics2D::Linecast(Vector2 from, Vector2 to, int layerMask) {
  RaycastHit2D hit;
  LinecastAll(from, to, std::span<RaycastHit2D>(&hit, 1), layerMask);
  return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  Vector2 d = direction.normalized();
  if (!std::isfinite(distance) || distance > kLongestRay) distance = kLongestRay;
  return Linecast(origin, origin + d * std::max(0.0f, distance), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  FlushPending();
  std::vector<Collider2D*> out;
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = std::max(0.0f, radius);
  b2Transform identity;
  identity.SetIdentity();
  Vector2 reach{circle.m_radius, circle.m_radius};
  VisitAabb(box2d_, point - reach, point + reach, [&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!Accepts(*c, layerMask) || std::find(out.begin(), out.end(), c) != out.end()) return;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
  });
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

}  // namespace halvion
