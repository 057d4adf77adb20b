// The collision set-up the contact rules rely on: which layers meet, and which bodies are of
// which kind in the game's content (Box2D makes no contact between two bodies that are both
// kinematic or static).
#include <gtest/gtest.h>

#include <string>

#include "platform/content/object_desc.h"
#include "platform/content/resources.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/layers.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Checks the physics set-up in two ways: the first test asks a running world's layer matrix about
// pairs of layers, and the second reads the game's templates as descriptions, without
// instantiating them. For the second, Walk visits each object in a template's tree, and Find and
// HasCollider look up its components.
struct Pair {
  const char* a;
  const char* b;
  bool meet;
};

TEST(ShotLayers, WhoMeetsWhom) {
  TestWorld world(GameContent());
  const physics::LayerMatrix& m = Physics2D::Of(*world).layerMatrix();
  const std::vector<Pair> pairs = {
      {"Ball", "Ball", true},     {"Ball", "Shot", true},     {"Ball", "Missile", true},
      {"Ball", "Block", true},    {"Ball", "Item", true},     {"Shot", "Block", true},
      {"Missile", "Block", true}, {"Shot", "Missile", true},  {"Busi1", "Shot", true},
      {"Busi2", "Ball", true},    {"Shot", "Shot", false},    {"Missile", "Missile", false},
      {"Shot", "Item", false},    {"Missile", "Item", false}, {"Effect", "Ball", false},
      {"Effect", "Shot", false},  {"Block", "Block", false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " / " + p.b);
    int a = Layers::NameToLayer(p.a), b = Layers::NameToLayer(p.b);
    // An unknown layer name must not reach Collides as a negative index.
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(m.Collides(a, b), p.meet);
    // Asked in both orders, so a matrix filled on one side of the diagonal fails.
    EXPECT_EQ(m.Collides(b, a), p.meet);
  }
}

// Gives the first component of that type or null; the pointer points into `o` and lives no longer
// than it.
const ComponentDesc* Find(const ObjectDesc& o, const std::string& type) {
  for (const ComponentDesc& c : o.components)
    if (c.type == type) return &c;
  return nullptr;
}
bool HasCollider(const ObjectDesc& o) {
  return Find(o, "CircleCollider2D") || Find(o, "BoxCollider2D") || Find(o, "PolygonCollider2D");
}
// Parent first, then children to any depth; `f` is passed on by reference, so one callable sees
// the whole tree.
template <class F>
void Walk(const ObjectDesc& o, F&& f) {
  f(o);
  for (const auto& child : o.children) Walk(*child, f);
}

TEST(ShotLayers, NoBodyInTheGameIsKinematicAndEveryShotIsDynamic) {
  Resources content(GameContent());
  int shots = 0;
  for (const std::string& name : content.TemplateNames()) {
    auto desc = content.Template(name);
    ASSERT_TRUE(desc) << name;
    Walk(*desc, [&](const ObjectDesc& o) {
      SCOPED_TRACE(name + ": " + o.name);
      if (const ComponentDesc* rb = Find(o, "Rigidbody2D")) {
        // A body without the field counts as Dynamic, here and in the shot check below.
        EXPECT_NE(rb->fields.value("bodyType", std::string("Dynamic")), "Kinematic");
        EXPECT_FALSE(rb->fields.value("isKinematic", false));
      }
      bool shot = Find(o, "Shot") || Find(o, "commonShot");
      if (!shot) return;
      ++shots;
      const ComponentDesc* rb = Find(o, "Rigidbody2D");
      // Leaves only this lambda call on failure; the walk goes on to the next object.
      ASSERT_TRUE(rb) << "a shot needs a body of its own to touch walls";
      EXPECT_EQ(rb->fields.value("bodyType", std::string("Dynamic")), "Dynamic");
      EXPECT_TRUE(HasCollider(o));
      EXPECT_TRUE(o.layer == "Shot" || o.layer == "Missile");
      // Tag and layer must agree both ways: a Missile tag on layer Shot fails, and so does layer
      // Missile without the tag.
      EXPECT_EQ(o.tag == "Missile", o.layer == "Missile")
          << "shots that others may strike sit on their layer";
    });
  }
  // Without a minimum, finding no shots at all would pass.
  EXPECT_GE(shots, 7);
}

}  // namespace
}  // namespace halvion::testing
