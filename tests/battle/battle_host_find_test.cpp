// The battle host is looked up by name many times a frame and kept for the frame: what is kept
// must still be what a fresh look-up finds when the host's object changes within the frame.
#include <gtest/gtest.h>

#include <functional>

#include "battle/director/main.h"
#include "battle/units/battle_host.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

TEST(BattleHostFind, FollowsChangesToTheHostsObjectWithinTheFrame) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> change;
    bool namedOneFound;  // else the other host, the first made
  };
  const Case cases[] = {
      {"unchanged", [](GameObject&) {}, true},
      {"renamed", [](GameObject& o) { o.name = "stage"; }, false},
      {"made inactive", [](GameObject& o) { o.SetActive(false); }, false},
      {"destroyed", [](GameObject& o) { o.world().Destroy(&o); }, false},
      {"parent made inactive", [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); },
       false},
  };
  for (const Case& c : cases) {
    TestWorld world;
    GameObject* other = world->CreateGameObject("spare");
    BattleHost* first = other->AddComponent<main>();
    GameObject* holder = world->CreateGameObject("holder");
    GameObject* named = world->CreateGameObject("main", &holder->transform());
    BattleHost* host = named->AddComponent<main>();
    ASSERT_EQ(FindBattleHost(*world), host) << c.what;
    c.change(*named);
    EXPECT_EQ(FindBattleHost(*world), c.namedOneFound ? host : first) << c.what;
    world.Frames(1);
    EXPECT_EQ(FindBattleHost(*world), c.namedOneFound ? host : first) << c.what << ", the next frame";
  }
}

TEST(BattleHostFind, AWorldsHostIsNotAnothersAndNoneIsNull) {
  TestWorld one;
  BattleHost* host = one->CreateGameObject("main")->AddComponent<main>();
  EXPECT_EQ(FindBattleHost(*one), host);
  TestWorld two;
  EXPECT_EQ(FindBattleHost(*two), nullptr);
  BattleHost* second = two->CreateGameObject("main")->AddComponent<main>();
  EXPECT_EQ(FindBattleHost(*two), second);
}

}  // namespace
}  // namespace halvion::testing
