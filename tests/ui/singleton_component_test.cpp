// One instance per type for the whole run: later copies remove their whole object.
#include "ui/singleton_component.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Follows a singleton component through its life: the first copy, a later copy, none at all,
// replacement after destruction, and a second world. AddComponent runs Awake, where CheckInstance
// decides whether the copy stays, and FadeLens stores that answer in kept so a test can read it at
// once. Removal itself waits for the frame to end, so the tests run a frame before they look at
// what is gone.
class FadeLens : public SingletonComponent<FadeLens> {
 public:
  static constexpr std::string_view kTypeName = "FadeLens";
  bool kept = false;
  void Awake() override { kept = CheckInstance(); }
};

// A second type, to show the instances of different types do not meet.
class Compass : public SingletonComponent<Compass> {
 public:
  static constexpr std::string_view kTypeName = "Compass";
  void Awake() override { CheckInstance(); }
};

TEST(SingletonComponent, ALaterCopyRemovesItsWholeObjectAndTheFirstStays) {
  TestWorld w;
  FadeLens* first = w->CreateGameObject("first")->AddComponent<FadeLens>();
  EXPECT_TRUE(first->kept);

  GameObject* newcomer = w->CreateGameObject("newcomer");
  GameObject* child = w->CreateGameObject("child", &newcomer->transform());
  Compass* compass = newcomer->AddComponent<Compass>();
  FadeLens* second = newcomer->AddComponent<FadeLens>();
  EXPECT_FALSE(second->kept);
  // Weak handles have to be taken before the frame runs: the raw pointers dangle once the objects
  // are destroyed, while a Ref then tests false.
  Ref<GameObject> newcomerRef(newcomer), childRef(child);
  Ref<Compass> compassRef(compass);
  w.Frames(1);
  EXPECT_FALSE(newcomerRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compassRef) << "the whole object goes, other components too";
  EXPECT_EQ(FadeLens::Instance(), first);
}

TEST(SingletonComponent, NoneLogsTheTypeNameAndGivesNull) {
  TestWorld w;
  Log::Capture log;
  EXPECT_EQ(FadeLens::Instance(), nullptr);
  EXPECT_EQ(Compass::Instance(), nullptr);
  // Two failed requests give two lines in the order of the calls, so index 0 belongs to FadeLens
  // and index 1 to Compass.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("FadeLens is nothing"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("Compass is nothing"), std::string::npos) << log.lines()[1];
}

TEST(SingletonComponent, AfterTheInstanceGoesTheNextRequestSearchesAgain) {
  TestWorld w;
  FadeLens* first = w->CreateGameObject("first")->AddComponent<FadeLens>();
  ASSERT_EQ(FadeLens::Instance(), first);
  w->Destroy(&first->gameObject());
  // Still there until the frame ends, but on its way out: a newcomer takes over.
  FadeLens* next = w->CreateGameObject("next")->AddComponent<FadeLens>();
  EXPECT_TRUE(next->kept);
  w.Frames(1);
  EXPECT_EQ(FadeLens::Instance(), next);

  w->Destroy(&next->gameObject());
  w.Frames(1);
  Log::Capture log;
  EXPECT_EQ(FadeLens::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("FadeLens is nothing"));
  FadeLens* later = w->CreateGameObject("later")->AddComponent<FadeLens>();
  EXPECT_TRUE(later->kept);
  EXPECT_EQ(FadeLens::Instance(), later);
}

TEST(SingletonComponent, AnInstanceOfAnEarlierWorldIsNotHandedOut) {
  auto first = std::make_unique<TestWorld>();
  (*first)->CreateGameObject("old")->AddComponent<FadeLens>();
  // The old world must be gone before the next one is made. If its instance were still remembered,
  // fresh would count as a later copy and kept would be false.
  first.reset();
  TestWorld w;
  FadeLens* fresh = w->CreateGameObject("fresh")->AddComponent<FadeLens>();
  EXPECT_TRUE(fresh->kept);
  EXPECT_EQ(FadeLens::Instance(), fresh);
}

}  // namespace
}  // namespace halvion::testing
