// Lookups by type: exact classes, base classes and interfaces, in creation order, through
// destroys, reused slots and switched-off objects.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct Named : Component {
  std::string label;
};
struct Unit : Named {};
struct Fighter : Unit {};
struct Bomber : Unit {};
struct Other : Named {};
struct IDamageable {
  virtual ~IDamageable() = default;
  virtual void Hit() = 0;
};
// An interface beside the component base: found through a cast, not by layout.
struct Armoured : Other, IDamageable {
  void Hit() override {}
};

template <class T>
std::string Labels(const std::vector<T*>& found) {
  std::string out;
  for (T* t : found) out += (out.empty() ? "" : " ") + dynamic_cast<Named*>(t)->label;
  return out;
}

template <class T>
std::string First(World& w, bool includeInactive) {
  T* t = w.FindObjectOfType<T>(includeInactive);
  return t ? dynamic_cast<Named*>(t)->label : "-";
}

class WorldLookup : public ::testing::Test {
 protected:
  TestWorld w;
  template <class T>
  T* Add(const std::string& label, GameObject* on = nullptr) {
    if (!on) on = w->CreateGameObject(label);
    T* t = on->AddComponent<T>();
    t->label = label;
    return t;
  }
};

TEST_F(WorldLookup, FindByTypeTakesDerivedClassesInCreationOrder) {
  Add<Other>("o1");
  Add<Bomber>("b1");
  Add<Fighter>("f1");
  Add<Armoured>("a1");
  Add<Unit>("u1");
  Fighter* gone = Add<Fighter>("f2");
  Fighter* later = Add<Fighter>("f2b");
  Add<Bomber>("b2")->gameObject().SetActive(false);
  Add<Fighter>("f3")->SetEnabled(false);
  w->Destroy(&gone->gameObject());
  w.Frames(1);
  Add<Fighter>("f4");                // may take the freed slot; still comes last
  w->Destroy(&later->gameObject());  // its place in the indexes moved when they were compacted
  w.Frames(1);

  struct Case {
    const char* type;
    std::string all, active, first, firstActive;
  };
  const Case cases[] = {
      {"Named", "o1 b1 f1 a1 u1 b2 f3 f4", "o1 b1 f1 a1 u1 f4", "o1", "o1"},
      {"Unit", "b1 f1 u1 b2 f3 f4", "b1 f1 u1 f4", "b1", "b1"},
      {"Fighter", "f1 f3 f4", "f1 f4", "f1", "f1"},
      {"Bomber", "b1 b2", "b1", "b1", "b1"},
      {"IDamageable", "a1", "a1", "a1", "a1"},
      {"Component", "o1 b1 f1 a1 u1 b2 f3 f4", "o1 b1 f1 a1 u1 f4", "o1", "o1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::string type = c.type;
    auto check = [&]<class T>() {
      EXPECT_EQ(Labels(w->FindObjectsOfType<T>(true)), c.all);
      EXPECT_EQ(Labels(w->FindObjectsOfType<T>()), c.active);
      EXPECT_EQ(First<T>(*w, true), c.first);
      EXPECT_EQ(First<T>(*w, false), c.firstActive);
    };
    if (type == "Named") check.operator()<Named>();
    if (type == "Unit") check.operator()<Unit>();
    if (type == "Fighter") check.operator()<Fighter>();
    if (type == "Bomber") check.operator()<Bomber>();
    if (type == "IDamageable") check.operator()<IDamageable>();
    if (type == "Component") check.operator()<Component>();
  }
  struct Missing : Component {};
  EXPECT_EQ(w->FindObjectOfType<Missing>(true), nullptr);
  EXPECT_TRUE(w->FindObjectsOfType<Missing>(true).empty());
}

TEST_F(WorldLookup, GetComponentFindsTheFirstMatchOnTheObject) {
  GameObject* o = w->CreateGameObject("o");
  Add<Other>("other", o);
  auto* bomber = Add<Bomber>("bomber", o);
  Add<Armoured>("armour", o);
  Add<Fighter>("fighter", o);
  EXPECT_EQ(o->GetComponent<Unit>(), bomber) << "a base type finds the first derived one";
  EXPECT_EQ(o->GetComponent<Named>()->label, "other");
  EXPECT_EQ(o->GetComponent<IDamageable>(), dynamic_cast<IDamageable*>(o->GetComponent<Armoured>()));
  EXPECT_EQ(Labels(o->GetComponents<Unit>()), "bomber fighter");
  EXPECT_EQ(o->GetComponent<Fighter>()->label, "fighter");
  int hits = o->Send<IDamageable>([](IDamageable& d) { d.Hit(); });
  EXPECT_EQ(hits, 1);
  w->Destroy(bomber);
  w.Frames(1);
  EXPECT_EQ(o->GetComponent<Unit>()->label, "fighter");
  EXPECT_EQ(o->GetComponent<Bomber>(), nullptr);
}

}  // namespace
}  // namespace halvion::testing
