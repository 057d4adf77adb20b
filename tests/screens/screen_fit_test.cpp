// Every screen on a phone, a tall phone and a tablet: each button lies wholly on the screen and
// no two buttons meet (the texts are checked on the screenshots).

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "tests/screens/screen_flow.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

struct Size {
  int w, h;
};

class ScreenShapes : public ::testing::TestWithParam<Size>, public ScreenFlow {
 protected:
  ScreenShapes() {
    RendererOptions o;
    o.width = GetParam().w;
    o.height = GetParam().h;
    w->AddSystem<Renderer>(o);
  }
  // The half width and half height of the world the scene's button camera shows.
  Vector2 View() {
    float half = 0;
    for (Camera* c : w->FindObjectsOfType<Camera>())
      if (c->gameObject().name == "Camera") half = c->orthographicSize;
    EXPECT_GT(half, 0) << "the scene has its button camera";
    return {half * Screen::width() / Screen::height(), half};
  }
  void ExpectOnScreen(const Bounds& b, const std::string& what) {
    Vector2 v = View();
    const float slack = 0.02f;
    EXPECT_GE(b.min.x, -v.x - slack) << what;
    EXPECT_LE(b.max.x, v.x + slack) << what;
    EXPECT_GE(b.min.y, -v.y - slack) << what;
    EXPECT_LE(b.max.y, v.y + slack) << what;
  }
  void CheckButtons(const std::string& scene) {
    std::vector<std::pair<std::string, Bounds>> seen;
    for (const ClassTool::LiveButton& entry : ClassTool::buttonList()) {
      const SButton* b = entry.button.get();
      if (!b || !b->sr) continue;
      const std::string name = scene + " " + entry.texture->name;
      // The community bubble pokes in from above the top edge on purpose.
      if (entry.texture->name != "screens/chat") ExpectOnScreen(b->sr->bounds(), name);
      seen.push_back({name, b->sr->bounds()});
    }
    EXPECT_FALSE(seen.empty()) << scene;
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j) {
        const Bounds &a = seen[i].second, &b = seen[j].second;
        // Round buttons: their circles must not meet.
        float dx = a.center().x - b.center().x, dy = a.center().y - b.center().y;
        float reach = (a.extents().x + b.extents().x) * 0.95f;
        EXPECT_GT(dx * dx + dy * dy, reach * reach) << seen[i].first << " and " << seen[j].first;
      }
  }
};

TEST_P(ScreenShapes, EveryScreensButtonsAreWhollyOnScreenAndApart) {
  struct Visit {
    const char* scene;
    float seconds;  // until its buttons are up
  };
  for (Visit v : {Visit{"titol", 1}, Visit{"Laboratory", 0.3f}, Visit{"menu", 0.3f},
                  Visit{"OptionSelect", 0.3f}, Visit{"Clear", 2}, Visit{"gameover", 1.5f}}) {
    ClassTool::ResetButtonState();
    NewPlayer();
    record().unlock[1] = 1;
    Open(v.scene);
    Seconds(v.seconds);
    CheckButtons(v.scene);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes,
                         ::testing::Values(Size{960, 544}, Size{1170, 540}, Size{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace halvion::testing
