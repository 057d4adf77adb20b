/*
 * Ties the field names used in content to setters on the physics components. Registering a
 * component yields a builder, and a lambda added to it for a field reads the JSON value and passes
 * it to the setter. The three colliders first go through a shared template for the fields they
 * have in common, then add their own shape fields. Numbers with a lower limit are checked before
 * the setter runs, so a bad value stops with a ContentError naming the place instead of being
 * clamped or dropped by the component.
 */
#include "platform/physics/register_physics.h"

#include <sstream>
#include <string>

#include "platform/content/registry.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace halvion {
namespace {

using nlohmann::json;

// The comparisons are negated so that a NaN fails them too. With least 0 and inclusive false, a
// value of 0 is refused as "must be above 0.000000, got 0"; with inclusive true it passes.
float AtLeast(const json& value, float least, bool inclusive, const FieldContext& ctx) {
  float v = value.get<float>();
  if (inclusive ? !(v >= least) : !(v > least))
    throw ContentError(ctx.where + ": must be " + (inclusive ? "at least " : "above ") +
                       std::to_string(least) + ", got " + value.dump());
  return v;
}

// Names must match exactly, capitals included: "dynamic" throws.
RigidbodyType2D BodyTypeFrom(const json& value, const FieldContext& ctx) {
  std::string name = value.get<std::string>();
  if (name == "Dynamic") return RigidbodyType2D::Dynamic;
  if (name == "Kinematic") return RigidbodyType2D::Kinematic;
  if (name == "Static") return RigidbodyType2D::Static;
  throw ContentError(ctx.where + ": expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + value.dump());
}

// The fields every collider shares.
template <class C>
ComponentRegistry::Builder<C>& ColliderFields(ComponentRegistry::Builder<C>& b) {
  // Returns the builder it was given, so the caller can chain the collider's own fields. It takes
  // a non-const reference, which is why the callers keep the builder in a named variable first.
  return b.Custom("isTrigger", [](C& c, const json& v, FieldContext&) { c.SetIsTrigger(v.get<bool>()); })
      .Custom("density",
              [](C& c, const json& v, FieldContext& ctx) { c.SetDensity(AtLeast(v, 0, true, ctx)); })
      .Custom("friction",
              [](C& c, const json& v, FieldContext& ctx) { c.SetFriction(AtLeast(v, 0, true, ctx)); })
      .Custom("bounciness",
              [](C& c, const json& v, FieldContext& ctx) { c.SetBounciness(AtLeast(v, 0, true, ctx)); })
      .Custom("offset", [](C& c, const json& v, FieldContext&) { c.SetOffset(v.get<Vector2>()); });
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Mass must be strictly above 0, because SetMass would only warn and keep the old mass. bodyType
  // and isKinematic set the same value, so the one applied last wins: "Static" followed by
  // isKinematic false ends up Dynamic.
  registry.Register<Rigidbody2D>("Rigidbody2D")
      .Custom("mass", [](Rigidbody2D& rb, const json& v,
                         FieldContext& ctx) { rb.SetMass(AtLeast(v, 0, false, ctx)); })
      .Custom("drag",
              [](Rigidbody2D& rb, const json& v, FieldContext& ctx) { rb.SetDrag(AtLeast(v, 0, true, ctx)); })
      .Custom("angularDrag", [](Rigidbody2D& rb, const json& v,
                                FieldContext& ctx) { rb.SetAngularDrag(AtLeast(v, 0, true, ctx)); })
      .Custom("gravityScale",
              [](Rigidbody2D& rb, const json& v, FieldContext&) { rb.SetGravityScale(v.get<float>()); })
      .Custom("bodyType",
              [](Rigidbody2D& rb, const json& v, FieldContext& ctx) { rb.SetBodyType(BodyTypeFrom(v, ctx)); })
      .Custom("isKinematic",
              [](Rigidbody2D& rb, const json& v, FieldContext&) { rb.SetIsKinematic(v.get<bool>()); })
      .Custom("freezeRotation",
              [](Rigidbody2D& rb, const json& v, FieldContext&) { rb.SetFreezeRotation(v.get<bool>()); })
      .Custom("isBullet",
              [](Rigidbody2D& rb, const json& v, FieldContext&) { rb.SetIsBullet(v.get<bool>()); });

  auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
  ColliderFields(circle).Custom("radius", [](CircleCollider2D& c, const json& v, FieldContext& ctx) {
    c.SetRadius(AtLeast(v, 0, true, ctx));
  });

  auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
  ColliderFields(box)
      .Custom("size",
              [](BoxCollider2D& c, const json& v, FieldContext& ctx) {
                Vector2 size = v.get<Vector2>();
                // Both sides must pass, and the negation catches NaN as well. A side of 0 is
                // accepted here.
                if (!(size.x >= 0 && size.y >= 0))
                  throw ContentError(ctx.where + ": sides must be at least 0, got " + v.dump());
                c.SetSize(size);
              })
      .Custom("angle", [](BoxCollider2D& c, const json& v, FieldContext&) { c.SetAngle(v.get<float>()); });

  auto polygon = registry.Register<PolygonCollider2D>("PolygonCollider2D");
  ColliderFields(polygon).Custom("points", [](PolygonCollider2D& c, const json& v, FieldContext& ctx) {
    // Checked first so that the message names the place in the content. An empty list passes; the
    // number of points is not checked here.
    if (!v.is_array()) throw ContentError(ctx.where + ": expected a list of [x, y] points");
    c.SetPoints(v.get<std::vector<Vector2>>());
  });
}

}  // namespace halvion
