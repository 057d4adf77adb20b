// Every file of the game's content loads: a broken one fails here with its file and field.
#include <gtest/gtest.h>

#include "app/wiring.h"
#include "platform/content/content_error.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

class ContentCheck : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllComponents(); }
};

TEST_F(ContentCheck, EveryTemplateBuilds) {
  TestWorld w{GameContent()};
  auto names = w->resources()->TemplateNames();
  EXPECT_FALSE(names.empty());
  for (const auto& name : names) {
    try {
      GameObject* o = w->Instantiate(w->resources()->Template(name), nullptr);
      EXPECT_NE(o, nullptr) << name;
      w->Destroy(o);
      w.Frames(1);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ContentCheck, EverySceneLoadsAndRuns) {
  auto names = Resources(GameContent()).SceneNames();
  EXPECT_FALSE(names.empty());
  for (const auto& name : names) {
    TestWorld w{GameContent()};
    try {
      w->LoadSceneNow(name);
      w.Frames(3);
      EXPECT_TRUE(w->pendingScene().empty() || w->SceneExists(w->pendingScene())) << name;
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST_F(ContentCheck, EverySettingsFileIsJson) {
  Resources resources(GameContent());
  for (const auto& entry : std::filesystem::directory_iterator(GameContent() / "settings")) {
    if (entry.path().extension() != ".json") continue;
    try {
      EXPECT_TRUE(resources.Settings(entry.path().stem().string()).is_object()) << entry.path();
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
}  // namespace halvion::testing
