// Which camera shows the toolkit's objects: the main camera when it draws the layer, else the
// first by depth (then by creation) that draws it, else the main camera.
#include "ui/ui_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

constexpr int kLayer = 5;
// A culling mask has one bit per layer: layer 5 gives 32 and kOther is 4, so a camera with only
// kOther does not draw the layer asked for.
constexpr unsigned kDraws = 1u << kLayer;
constexpr unsigned kOther = 1u << 2;

struct Cam {
  std::string name;
  float depth;
  unsigned mask;
  bool main = false;
  bool enabled = true;
};

TEST(UiCamera, TheMainCameraOrTheFirstByDepthThatDrawsTheLayer) {
  struct Case {
    const char* what;
    std::vector<Cam> cameras;  // made in this order
    const char* expected;      // "" for none
  };
  // Several rows place a camera that must lose ahead of the right one: the switched-off camera has
  // depth -2 against 1, so it would win if its enabled state were ignored.
  const Case cases[] = {
      {"the main camera draws it", {{"ui", -1, kDraws}, {"main", 0, kDraws, true}}, "main"},
      {"lowest depth first", {{"main", 0, kOther, true}, {"high", 3, kDraws}, {"low", 1, kDraws}}, "low"},
      {"equal depths: the one made first",
       {{"a", 2, kDraws}, {"b", 2, kDraws}, {"main", 0, kOther, true}},
       "a"},
      {"a lower camera not drawing it is passed over",
       {{"main", 0, kOther, true}, {"lowOther", -5, kOther}, {"ui", 4, kDraws}},
       "ui"},
      {"a switched-off camera is passed over",
       {{"main", 0, kOther, true}, {"off", -2, kDraws, false, false}, {"ui", 1, kDraws}},
       "ui"},
      {"none draws it: the main camera", {{"main", 0, kOther, true}, {"x", 1, kOther}}, "main"},
      {"no main camera", {{"x", 1, kOther}, {"ui", 9, kDraws}}, "ui"},
      {"nothing at all", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop, so the cameras of one row do not carry over into the next.
    TestWorld world;
    for (const Cam& cam : c.cameras) {
      GameObject* o = world->CreateGameObject(cam.name);
      // The tag marks the main camera; the names in the rows serve only to tell which camera was
      // found.
      if (cam.main) o->tag = "MainCamera";
      auto* camera = o->AddComponent<Camera>();
      camera->depth = cam.depth;
      camera->cullingMask = cam.mask;
      camera->SetEnabled(cam.enabled);
    }
    Camera* found = CameraDrawing(kLayer);
    // A null result is compared as an empty name, which is what the row without cameras expects.
    EXPECT_EQ(found ? found->gameObject().name : "", c.expected);
  }
}

}  // namespace
}  // namespace halvion::testing
