// Tweens placed by content: TweenOnStart read from an object description.
#include "platform/tween/tween_on_start.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_error.h"
#include "platform/content/object_desc.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/tween/register_tween.h"
#include "tests/platform/tween_test_support.h"

namespace halvion::testing {
namespace {

// Registers the tween components before each test, because descriptions name TweenOnStart as a
// string and the type has to be found by it.
class TweenFromContent : public TweenWorld {
 protected:
  TweenFromContent() { RegisterTweenComponents(ComponentRegistry::Global()); }

  // Builds an object with the component; its tween begins in the next frame, when it starts.
  GameObject* Build(const nlohmann::json& component) {
    nlohmann::json object = {{"name", "placed"}, {"components", nlohmann::json::array({component})}};
    // The type is written into the copy held by the object, so callers list only the tween's own
    // fields and their json stays unchanged.
    object["components"][0]["type"] = "TweenOnStart";
    return w->Instantiate(ParseObjectDesc(object, "scenes/showcase.json", nullptr), nullptr);
  }
  void StartFrame() { w.Frames(1, kDt); }
};

TEST_F(TweenFromContent, RunsTheDescribedTweenWhenTheObjectStarts) {
  // The start frame takes no time off the tween, so Seconds(1) reaches 1.5 and the next half
  // second goes half the way back: (1.5 + 1) / 2 = 1.25.
  GameObject* o = Build({{"kind", "scaleTo"},
                         {"target", {1.5, 1, 1}},
                         {"time", 1},
                         {"easetype", "linear"},
                         {"looptype", "pingPong"}});
  StartFrame();
  Seconds(1);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.5f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o->transform().localScale.x, 1.25f) << "and back again";

  GameObject* slide =
      Build({{"kind", "MoveTo"}, {"x", 4}, {"time", 0.5}, {"delay", 0.25}, {"easetype", "linear"}});
  // Set before the start frame, so the tween begins from here; only x is described, so y stays 7.
  // The 0.25 s delay and the 0.5 s move end together after three frames.
  slide->transform().SetPosition({0, 7});
  StartFrame();
  Seconds(0.75);
  EXPECT_EQ(slide->transform().position(), (Vector3{4, 7, 0}));

  GameObject* fading =
      Build({{"kind", "AlphaTo"}, {"target", 0}, {"time", 0.5}, {"destroyOnComplete", true}});
  // The Ref turns false once its object is destroyed, while the raw pointer would dangle and could
  // not be tested.
  Ref<GameObject> fadingRef(fading);
  StartFrame();
  Seconds(0.5);
  EXPECT_FALSE(fadingRef) << "gone once its tween ended";
}

TEST_F(TweenFromContent, BrokenFieldsAreNamed) {
  struct Case {
    nlohmann::json fields;
    const char* mentions;
  };
  // The three numbers that MoveTo takes are an error for RotateTo, so a target is checked against
  // its kind.
  const Case cases[] = {
      {{{"kind", "wobble"}, {"target", {1, 1, 1}}}, "field \"kind\""},
      {{{"kind", "MoveTo"}, {"target", {1, 1, 1}}, {"looptype", "forever"}}, "field \"looptype\""},
      {{{"kind", "RotateTo"}, {"target", {1, 1, 1}}}, "field \"target\""},
      {{{"kind", "MoveTo"}, {"target", "far"}}, "field \"target\""},
      {{{"kind", "MoveTo"}, {"x", "left"}}, "field \"x\""},
      {{{"kind", "MoveTo"}, {"target", {1, 1}}, {"time", "long"}}, "field \"time\""},
  };
  for (const Case& c : cases) {
    try {
      Build(c.fields);
      // Records the failure without throwing, so the remaining rows still run.
      ADD_FAILURE() << "accepted " << c.fields.dump();
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("showcase.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

TEST_F(TweenFromContent, MissingPartsAreSkippedWithALogLine) {
  // Captures from before the builds, so a line counts whether it is logged while building or at
  // the start.
  Log::Capture log;
  GameObject* o = Build({{"kind", "MoveTo"}, {"time", 1}});
  GameObject* typo = Build({{"kind", "MoveTo"}, {"x", 2}, {"easetype", "easeOutBonce"}, {"time", 1}});
  StartFrame();
  Seconds(0.5);
  EXPECT_TRUE(log.Contains("no \"target\""));
  EXPECT_TRUE(log.Contains("easeOutBonce"));
  EXPECT_EQ(o->transform().position(), (Vector3{}));
  EXPECT_FLOAT_EQ(typo->transform().position().x, 1) << "an unknown curve runs linear";
}

}  // namespace
}  // namespace halvion::testing
