// While an object's OnDestroy handlers run, every object of the tree that goes with it reads as
// going, however the destroy came (at once, after a delay, at the frame's end) and whether or
// not the object has children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Writes, as its object goes, which of the watched objects read as going.
class Witness : public Component {
 public:
  std::vector<GameObject*> watched;
  std::vector<std::string>* seen = nullptr;
  void OnDestroy() override {
    for (GameObject* o : watched)
      seen->push_back(gameObject().name + " sees " + o->name +
                      (o->destroyRequested() ? " going" : " staying"));
  }
};

TEST(WorldGoing, EveryObjectOfAGoingTreeReadsAsGoingInItsHandlers) {
  enum class How { AtOnce, AfterADelay, AtTheFrameEnd };
  struct Case {
    const char* name;
    How how;
    bool child;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"alone, at once", How::AtOnce, false, {"shot sees shot going", "shot sees other staying"}},
      {"alone, after a delay", How::AfterADelay, false, {"shot sees shot going", "shot sees other staying"}},
      {"alone, at the frame's end",
       How::AtTheFrameEnd,
       false,
       {"shot sees shot going", "shot sees other staying"}},
      {"with a child, at once",
       How::AtOnce,
       true,
       {"shot sees shot going", "shot sees other staying", "shot sees trail going"}},
      {"with a child, after a delay",
       How::AfterADelay,
       true,
       {"shot sees shot going", "shot sees other staying", "shot sees trail going"}},
  };
  for (const Case& c : cases) {
    TestWorld world;
    std::vector<std::string> seen;
    GameObject* shot = world->CreateGameObject("shot");
    GameObject* other = world->CreateGameObject("other");
    auto* w = shot->AddComponent<Witness>();
    w->seen = &seen;
    w->watched = {shot, other};
    if (c.child) w->watched.push_back(world->CreateGameObject("trail", &shot->transform()));
    world.Frames(1);
    switch (c.how) {
      case How::AtOnce:
        world->DestroyImmediate(shot);
        break;
      case How::AfterADelay:
        world->Destroy(shot, 0.1f);
        world.Frames(6);
        break;
      case How::AtTheFrameEnd:
        world->Destroy(shot);
        world.Frames(1);
        break;
    }
    EXPECT_EQ(seen, c.seen) << c.name;
    EXPECT_EQ(world->objectCount(), 1u) << c.name << ": only the other object is left";
  }
}

}  // namespace
}  // namespace halvion::testing
