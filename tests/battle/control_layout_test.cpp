// The battle interface on screens of several shapes: every button and HUD piece stays on the
// screen and no two buttons overlap, at 960 x 544, 19.5:9 and 4:3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/battle_layout.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {
namespace {

TEST(BattleLayout, PiecesKeepTheirEdge) {
  using layout::Edge;
  EXPECT_FLOAT_EQ(layout::AnchoredX(3.95f, Edge::Right, 4.8f), 3.95f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(3.95f, Edge::Right, 3.6f), 2.75f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(-3.95f, Edge::Left, 3.6f), -2.75f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(-3.95f, Edge::Left, 6), -5.15f);
}

struct Rect {
  float x0, y0, x1, y1;
  bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Rect OnScreen(const Camera& cam, const Bounds& b) {
  Vector3 a = cam.WorldToScreenPoint(b.min), c = cam.WorldToScreenPoint(b.max);
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

class ScreenShapes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScreenShapes, NothingCutOffNothingOverlapping) {
  auto [width, height] = GetParam();
  ScenarioBattle b;
  b.w->AddSystem<Renderer>(RendererOptions{.width = width, .height = height});
  b.StartBattle(1, 5);
  ASSERT_EQ(Screen::width(), width);
  GameObject* camObject = b.w->Find("Camera");
  ASSERT_NE(camObject, nullptr);
  const Camera& cam = *camObject->GetComponent<Camera>();
  const std::vector<std::string> buttons = {"pr",      "sub",    "def1",   "def2",
                                            "trunEnd", "option", "autoSw", "puase"};
  std::vector<Rect> rects;
  for (const std::string& name : buttons) {
    GameObject* o = b.w->Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* sr = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << name;
    rects.push_back(OnScreen(cam, sr->bounds()));
  }
  for (const layout::Piece& p : layout::BattlePieces()) {
    GameObject* o = b.w->Find(p.name);
    if (!o) continue;
    Vector3 at = cam.WorldToScreenPoint(o->transform().position());
    EXPECT_GE(at.x, 0) << p.name;
    EXPECT_LE(at.x, width) << p.name;
    if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->sprite) {
      Rect r = OnScreen(cam, sr->bounds());
      EXPECT_GE(r.x0, -0.5f) << p.name << " cut off on the left";
      EXPECT_LE(r.x1, width + 0.5f) << p.name << " cut off on the right";
      EXPECT_GE(r.y0, -0.5f) << p.name;
      EXPECT_LE(r.y1, height + 0.5f) << p.name;
    }
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(rects[i].Overlaps(rects[j])) << buttons[i] << " and " << buttons[j];
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(std::pair{960, 544}, std::pair{1170, 540}, std::pair{960, 720},
                                           std::pair{1024, 768}));

}  // namespace
}  // namespace halvion::testing
