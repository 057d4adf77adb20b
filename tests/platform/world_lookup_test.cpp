// Lookups by type: exact classes, base classes and interfaces, in creation order, through
// destroys, reused slots and switched-off objects.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <typeinfo>
#include <utility>

#include "platform/scene/component_type.h"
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

// Storms destroy objects every frame; the ordered lists behind lookups and frame hooks keep
// the gaps for a while and close them now and then. Through waves of destroys and new objects
// (freed slots reused), lookups, name searches and the Update order must follow the live
// objects in creation order, and a destroyed one must never be reached.
std::vector<std::string>& UpdateLog() {
  static std::vector<std::string> log;
  return log;
}
struct Ticker : Named {
  void Update() override { UpdateLog().push_back(label); }
};

TEST_F(WorldLookup, OrderHoldsThroughWavesOfDestroys) {
  struct Wave {
    const char* what;
    int every, offset;   // destroy each live one whose place % every == offset (every 0: none)
    bool componentOnly;  // destroy the component, keep its object
    int add;             // new objects after the destroys
  };
  const Wave waves[] = {
      {"a few gaps", 10, 3, false, 0},
      {"a third more", 3, 0, false, 0},
      {"new ones into freed slots", 0, 0, false, 25},
      {"components alone", 4, 1, true, 0},
      {"nearly all", 8, 1, false, 0},
      {"refill", 0, 0, false, 40},
      {"every other", 2, 0, false, 3},
  };
  std::vector<Ticker*> live;  // the model, in creation order
  std::vector<Ref<Ticker>> gone;
  int made = 0;
  auto make = [&](int n) {
    for (int i = 0; i < n; ++i) live.push_back(Add<Ticker>("t" + std::to_string(made++)));
  };
  auto labels = [](const std::vector<Ticker*>& list) { return Labels(list); };
  make(60);
  w.Frames(1);
  for (const Wave& wave : waves) {
    SCOPED_TRACE(wave.what);
    std::vector<Ticker*> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      if (wave.every > 0 && static_cast<int>(i) % wave.every == wave.offset) {
        gone.emplace_back(live[i]);
        if (wave.componentOnly)
          w->Destroy(live[i]);
        else
          w->Destroy(&live[i]->gameObject());
      } else {
        kept.push_back(live[i]);
      }
    }
    live = kept;
    w.Frames(1);
    make(wave.add);
    UpdateLog().clear();
    w.Frames(1);  // the new ones start, then update with the rest
    std::string updated;
    for (const std::string& l : UpdateLog()) updated += (updated.empty() ? "" : " ") + l;
    EXPECT_EQ(updated, labels(live)) << "Update order";
    EXPECT_EQ(Labels(w->FindObjectsOfType<Ticker>()), labels(live));
    EXPECT_EQ(Labels(w->FindObjectsOfType<Named>(true)), labels(live));
    EXPECT_EQ(First<Ticker>(*w, false), live.empty() ? "-" : live.front()->label);
    for (const Ref<Ticker>& g : gone) EXPECT_FALSE(g) << "a destroyed component's handle reads null";
    for (Ticker* t : live) ASSERT_EQ(w->Find(t->label), &t->gameObject()) << t->label;
  }
}

// A component that says it is idle is passed by in every frame hook until it says otherwise,
// wherever destroys and compaction move it in the lists; the others keep their order.
std::vector<std::string>& LateLog() {
  static std::vector<std::string> log;
  return log;
}
struct Dozer : Ticker {
  void LateUpdate() override { LateLog().push_back(label); }
  void Rest(bool idle) { SetFrameIdle(idle); }
};

TEST_F(WorldLookup, IdleComponentsArePassedByThroughWavesOfDestroys) {
  struct Wave {
    const char* what;
    int destroyEvery, destroyOffset;  // destroy each live one whose place % every == offset
    int restEvery, restOffset;        // then set idle each one whose place % every == offset
    int wakeEvery, wakeOffset;        // then wake each one whose place % every == offset
    int add;                          // new objects at the end
  };
  const Wave waves[] = {
      {"a third rest", 0, 0, 3, 0, 0, 0, 0},
      {"gaps before the idle ones", 5, 1, 0, 0, 0, 0, 0},
      {"nearly all go: the lists close their gaps", 8, 1, 0, 0, 0, 0, 0},
      {"the survivors wake in turn", 0, 0, 0, 0, 2, 0, 0},
      {"new ones behind idle ones", 0, 0, 2, 1, 0, 0, 30},
      {"idle ones go", 3, 1, 0, 0, 0, 0, 0},
      {"everyone wakes", 0, 0, 0, 0, 1, 0, 5},
  };
  std::vector<Dozer*> live;
  std::set<Dozer*> idle;
  int made = 0;
  auto hits = [](int i, int every, int offset) { return every > 0 && i % every == offset; };
  auto make = [&](int n) {
    for (int i = 0; i < n; ++i) live.push_back(Add<Dozer>("d" + std::to_string(made++)));
  };
  auto joined = [](const std::vector<std::string>& log) {
    std::string out;
    for (const std::string& l : log) out += (out.empty() ? "" : " ") + l;
    return out;
  };
  make(60);
  w.Frames(1);
  for (const Wave& wave : waves) {
    SCOPED_TRACE(wave.what);
    std::vector<Dozer*> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      if (hits(static_cast<int>(i), wave.destroyEvery, wave.destroyOffset)) {
        idle.erase(live[i]);
        w->Destroy(&live[i]->gameObject());
      } else {
        kept.push_back(live[i]);
      }
    }
    live = kept;
    w.Frames(1);  // the destroys happen at the frame's end
    for (size_t i = 0; i < live.size(); ++i) {
      if (hits(static_cast<int>(i), wave.restEvery, wave.restOffset)) {
        live[i]->Rest(true);
        idle.insert(live[i]);
      }
      if (hits(static_cast<int>(i), wave.wakeEvery, wave.wakeOffset)) {
        live[i]->Rest(false);
        idle.erase(live[i]);
      }
    }
    make(wave.add);
    w.Frames(1);  // the new ones start
    UpdateLog().clear();
    LateLog().clear();
    w.Frames(1);
    std::vector<Dozer*> awake;
    for (Dozer* d : live)
      if (!idle.count(d)) awake.push_back(d);
    EXPECT_EQ(joined(UpdateLog()), Labels(awake)) << "Update";
    EXPECT_EQ(joined(LateLog()), Labels(awake)) << "LateUpdate";
    for (Dozer* d : live) EXPECT_EQ(d->frameIdle(), idle.count(d) == 1) << d->label;
  }
}

// Class ids: many classes asked for in turn, more than any small table by type could hold
// apart, each keep one id of their own, the same however often and in whatever order they are
// asked for again.
template <int N>
struct ManyKinds {};

template <int... N>
std::vector<const std::type_info*> Kinds(std::integer_sequence<int, N...>) {
  return {&typeid(ManyKinds<N>)...};
}

TEST(ComponentTypeIds, EveryClassKeepsItsOwnIdHoweverOftenItIsAskedFor) {
  const std::vector<const std::type_info*> kinds = Kinds(std::make_integer_sequence<int, 300>{});
  std::map<const std::type_info*, ComponentTypeId> first;
  std::set<ComponentTypeId> ids;
  for (const std::type_info* k : kinds) {
    first[k] = ComponentTypeIdOf(*k);
    ASSERT_EQ(ComponentTypeIdOf(*k), first[k]) << "asked again at once";
    ids.insert(first[k]);
  }
  EXPECT_EQ(ids.size(), kinds.size()) << "two classes share an id";
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < kinds.size(); ++i) {
      // Forwards, backwards, then every seventh: neighbours in the table take turns.
      size_t at = pass == 0 ? i : pass == 1 ? kinds.size() - 1 - i : (i * 7) % kinds.size();
      ASSERT_EQ(ComponentTypeIdOf(*kinds[at]), first[kinds[at]]) << "pass " << pass << ", class " << at;
    }
}

}  // namespace
}  // namespace halvion::testing
