// Templates, scenes and field bindings from content files.
#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/log.h"
#include "platform/scene/layers.h"
#include "tests/platform/probe.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

// Each test gets a new world over the "content" fixture folder. The world is built before SetUp
// runs, so Probe is registered after it but before a test instantiates anything.
class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe();
    // The journal outlives a single test, so it is emptied here. Otherwise the Awake counts would
    // include entries from earlier tests.
    Journal().clear();
  }
  TestWorld w{Fixture("content")};
};

TEST_F(Content, InstantiateBuildsTheTreeWithFieldsAndRefs) {
  GameObject* ship = w->Instantiate("Ship", {5, 6, 0}, 30);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->tag, "plBall");
  EXPECT_EQ(Layers::LayerToName(ship->layer()), "Ship");
  EXPECT_NEAR(ship->transform().position().x, 5, 1e-6);
  EXPECT_NEAR(ship->transform().rotation(), 30, 1e-6);
  auto* hull = ship->GetComponent<Probe>();
  EXPECT_EQ(hull->label, "hull");
  EXPECT_FLOAT_EQ(hull->speed, 2.5f);
  // The tint is held as fractions of one, so a green of 128 out of 255 reads as about 0.502.
  EXPECT_FLOAT_EQ(hull->tint.g, 128 / 255.0f);
  ASSERT_TRUE(hull->wing);
  EXPECT_EQ(hull->wing->name, "Wing");
  // The reference must lead to the child built with this ship, not to a Wing elsewhere.
  EXPECT_EQ(hull->wing->transform().parent(), &ship->transform());
  // The inactive child is built but not woken.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "light.Awake"), 0);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "hull.Awake"), 1);
}

TEST_F(Content, TemplatesBuildOnTemplates) {
  GameObject* escort = w->Instantiate("Escort", {}, 0);
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(escort->name, "Escort");
  EXPECT_EQ(escort->tag, "eneBall");
  EXPECT_EQ(escort->GetComponents<Probe>().size(), 1u) << "a listed type sets the template's component";
  EXPECT_EQ(escort->GetComponent<Probe>()->label, "escort");
  // The label was replaced but the speed was not: fields the escort leaves out keep the value from
  // the template below it.
  EXPECT_FLOAT_EQ(escort->GetComponent<Probe>()->speed, 2.5f);
}

TEST_F(Content, CopiesOfALiveObjectComeFromItsContent) {
  GameObject* ship = w->Instantiate("Ship", {}, 0);
  // This changes the live object alone. The copy is built again from the content, so it has 2.5
  // and not 99.
  ship->GetComponent<Probe>()->speed = 99;
  GameObject* copy = w->Instantiate(*ship, {1, 1, 0}, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<Probe>()->speed, 2.5f);
  // Each ship's reference points into its own tree. A shared wing would tie the copy to the
  // original.
  EXPECT_NE(copy->GetComponent<Probe>()->wing.get(), ship->GetComponent<Probe>()->wing.get());
}

TEST_F(Content, UnknownTemplateGivesNullAndALogLine) {
  Log::Capture log;
  EXPECT_EQ(w->Instantiate("Nothing", {}, 0), nullptr);
  EXPECT_TRUE(log.Contains("Nothing"));
}

TEST_F(Content, ScenesLoadWithoutRegardToCaseAndKeepPersistentObjects) {
  GameObject* keeper = w->CreateGameObject("keeper");
  w->DontDestroyOnLoad(keeper);
  w->CreateGameObject("litter");
  // The name matches in any case, and sceneName() afterwards gives "Arena" rather than the text
  // asked for.
  w->LoadScene("ARENA");
  EXPECT_NE(w->Find("litter"), nullptr) << "the load waits for the end of the frame";
  w.Frames(1);
  EXPECT_EQ(w->sceneName(), "Arena");
  EXPECT_EQ(w->Find("litter"), nullptr);
  EXPECT_EQ(w->Find("keeper"), keeper);
  GameObject* player = w->Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->transform().position().y, 4, 1e-6);
  EXPECT_EQ(w->Find("Director")->GetComponent<Probe>()->wing.get(), player) << "scene refs by name";

  // A second load shows that the keeper stays through more than one change of scene, while Player
  // goes with the scene that made it.
  w->LoadScene("Harbour");
  w.Frames(1);
  EXPECT_EQ(w->Find("Player"), nullptr);
  EXPECT_NE(w->FindWithTag("block"), nullptr);
  EXPECT_EQ(w->Find("keeper"), keeper);
}

TEST_F(Content, AnUnknownSceneKeepsTheCurrentOne) {
  w->LoadSceneNow("arena");
  Log::Capture log;
  w->LoadScene("Nowhere");
  // The queued load fails inside this frame, where there is no caller to catch an error, so it is
  // logged and Arena stays. LoadSceneNow throws to its caller instead.
  w.Frames(1);
  EXPECT_EQ(w->sceneName(), "Arena");
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_THROW(w->LoadSceneNow("Nowhere"), ContentError);
}

TEST(ContentErrors, NameTheFileAndField) {
  RegisterProbe();
  TestWorld w{Fixture("broken")};
  struct Case {
    const char* name;
    // Each of these texts must appear somewhere in the error message. Their order does not matter.
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"BadField", {"BadField.json", "\"speed\""}},
      {"UnknownField", {"UnknownField.json", "unknown field \"colour\""}},
      {"UnknownType", {"UnknownType.json", "\"Warp\""}},
      {"BadRef", {"BadRef.json", "\"wing\"", "Nowhere"}},
      {"BadLayer", {"BadLayer.json", "Nebula"}},
      {"NotJson", {"NotJson.json", "not valid JSON"}},
  };
  for (const Case& c : cases) {
    try {
      w->resources()->Template(c.name);
      // A fault may show when the template is read or when its objects are built. Both calls sit
      // in one try, so either may throw.
      w->Instantiate(w->resources()->Template(c.name), nullptr);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const ContentError& e) {
      for (const auto& m : c.mentions)
        EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
    // Nothing half-built is left behind, and Instantiate by name reports instead of throwing.
    EXPECT_EQ(w->objectCount(), 0u) << c.name;
    // The capture starts after the throwing calls, so the line found must come from Instantiate by
    // name.
    Log::Capture log;
    EXPECT_EQ(w->Instantiate(c.name, {}, 0), nullptr);
    EXPECT_TRUE(log.Contains(c.name)) << c.name;
  }
  EXPECT_THROW(w->LoadSceneNow("broken"), ContentError);
}

}  // namespace
}  // namespace halvion::testing
