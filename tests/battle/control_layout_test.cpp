// The battle interface on screens of several shapes: every button and HUD piece stays on the
// screen and no two buttons overlap, at 960 x 544, 19.5:9, 4:3 and on phones held upright.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/battle_layout.h"
#include "battle/stage/block.h"
#include "battle/stage/coin.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "tests/battle/scenario_battle.h"
#include "ui/button_state.h"
#include "ui/s_button.h"

namespace halvion::testing {
namespace {

TEST(BattleLayout, PiecesKeepTheirEdge) {
  using layout::Edge;
  EXPECT_FLOAT_EQ(layout::AnchoredX(3.95f, Edge::Right, 4.8f), 3.95f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(3.95f, Edge::Right, 3.6f), 2.75f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(-3.95f, Edge::Left, 3.6f), -2.75f);
  EXPECT_FLOAT_EQ(layout::AnchoredX(-3.95f, Edge::Left, 6), -5.15f);
}

// Up to 4:3 the pieces keep their authored heights and size; on an upright view they keep
// their distance to the top or bottom of a 4:3 view and grow about their corner.
TEST(BattleLayout, TallViewsMovePiecesToTheirCornerAndGrowThem) {
  using layout::Edge;
  struct Case {
    Vector2 at;
    Edge edge;
    float halfWidth, halfHeight;
    float scale;
    Vector2 to;
  };
  const Case cases[] = {
      {{3.95f, -1.95f}, Edge::Right, 4.8f, 2.72f, 1, {3.95f, -1.95f}},         // as authored
      {{-4.1f, 2.5f}, Edge::Left, 4.85f, 3.6375f, 1, {-4.15f, 2.5f}},          // 4:3: heights kept
      {{-4.1f, 2.5f}, Edge::Left, 4.85f, 10.5f, 1, {-4.15f, 2.5f + 6.8625f}},  // upright: up to the top
      {{3.95f, -1.95f}, Edge::Right, 4.85f, 10.5f, 1, {4.0f, -1.95f - 6.8625f}},
      {{-4.1f, 2.5f}, Edge::Left, 4.85f, 10.5f, 1.4f, {-4.85f + 1.4f * 0.7f, 10.5f - 1.4f * 1.1375f}},
      {{3.95f, -1.95f}, Edge::Right, 4.85f, 10.5f, 1.4f, {4.85f - 1.4f * 0.85f, -10.5f + 1.4f * 1.6875f}},
  };
  for (const Case& c : cases) {
    const Vector2 to = layout::Anchored(c.at, c.edge, c.halfWidth, c.halfHeight, c.scale);
    EXPECT_NEAR(to.x, c.to.x, 1e-4f) << c.at.x << "," << c.at.y << " on " << c.halfWidth << "x"
                                     << c.halfHeight;
    EXPECT_NEAR(to.y, c.to.y, 1e-4f) << c.at.x << "," << c.at.y << " on " << c.halfWidth << "x"
                                     << c.halfHeight;
  }
  struct Grow {
    float halfWidth, halfHeight, scale;
  };
  for (Grow g : {Grow{4.8f, 2.72f, 1}, Grow{6, 2.72f, 1}, Grow{4.85f, 3.6375f, 1},
                 Grow{4.85f, 4.85f, 4.0f / 3}, Grow{4.85f, 10.5f, layout::kMaxHudScale}, Grow{0, 2.72f, 1}})
    EXPECT_NEAR(layout::HudScale(g.halfWidth, g.halfHeight), g.scale, 1e-4f)
        << g.halfWidth << "x" << g.halfHeight;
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
  // The bar figures and the share button at the top keep apart from the top-right buttons.
  b.Frames(2);
  std::vector<std::pair<std::string, Rect>> top;
  for (const char* name : {"lifeView", "Score", "disp"})
    if (GameObject* o = b.w->Find(name)) {
      if (auto* t = o->GetComponent<TextMesh>()) top.push_back({name, OnScreen(cam, t->drawnBounds)});
      if (auto* r = o->GetComponent<SpriteRenderer>()) top.push_back({name, OnScreen(cam, r->bounds())});
    }
  for (const char* name : {"t", "puase"})
    if (GameObject* o = b.w->Find(name))
      if (auto* r = o->GetComponent<SpriteRenderer>(); r && o->activeInHierarchy())
        for (const auto& [other, rect] : top)
          EXPECT_FALSE(OnScreen(cam, r->bounds()).Overlaps(rect)) << name << " and " << other;
  // On an upright phone the pieces are drawn larger than their 4:3 size, so they read.
  GameObject* pr = b.w->Find("pr");
  auto* sr = pr->GetComponent<SpriteRenderer>();
  const float halfHeight = cam.orthographicSize, halfWidth = halfHeight * width / height;
  EXPECT_NEAR(sr->bounds().size().y, sr->sprite->size().y * layout::HudScale(halfWidth, halfHeight), 1e-3f);
  // ...and keep to the top and bottom of the screen, clear of the field in the middle.
  if (height > width * layout::kTallestView) {
    EXPECT_GT(cam.WorldToTopLeftPoint(pr->transform().position()).y, 0.75f * height);
    EXPECT_LT(cam.WorldToTopLeftPoint(b.w->Find("puase")->transform().position()).y, 0.25f * height);
  }
}

// On a view taller than 4:3 the top HUD takes a band of its own: the field a 4:3-or-wider view
// shows around the camera's aim (its corners, and the crates and coins in it) is drawn below
// the top panel, not under it, and the view keeps its bottom edge.
TEST(BattleLayout, TallViewsShowTheFieldBelowTheTopPanel) {
  int seen = 0;  // crates and coins in the field, over all the windows
  for (auto [w, h] : {std::pair{390, 844}, std::pair{768, 1024}, std::pair{600, 800}}) {
    const int width = w, height = h;  // plain names: the lambdas below capture them
    const std::string window = std::to_string(width) + "x" + std::to_string(height);
    ScenarioBattle b;
    b.w->AddSystem<Renderer>(RendererOptions{.width = width, .height = height});
    b.StartBattle(1, 30);
    Camera* field = b.director()->mainCamera.get();
    const Camera& ui = *b.w->Find("Camera")->GetComponent<Camera>();
    ASSERT_TRUE(field) << window;
    const Rect panel = OnScreen(ui, b.w->Find("disp")->GetComponent<SpriteRenderer>()->bounds());
    const float panelBottom = height - panel.y0;  // top-left pixels
    // The field as the camera aims it: its authored height about the battle's aim point.
    const float half = 2.72f, halfAcross = half * width / height;
    const Vector3 aim = b.director()->cameraPos;
    const Vector3 up = field->transform().up(), right = field->transform().right();
    auto topLeftY = [&](Vector3 p) { return height - field->WorldToScreenPoint(p).y; };
    for (float across : {-0.95f, 0.0f, 0.95f}) {
      const Vector3 corner = aim + up * (0.97f * half) + right * (across * halfAcross);
      EXPECT_GT(topLeftY(corner), panelBottom)
          << window << ": the field's top at " << across << " is under the panel";
    }
    EXPECT_NEAR(topLeftY(aim - up * half), height, 0.02f * height) << window << ": the view keeps its bottom";
    auto check = [&](GameObject& o) {
      const Vector3 p = o.transform().position(), d = p - aim;
      const float x = d.x * right.x + d.y * right.y, y = d.x * up.x + d.y * up.y;
      if (std::abs(x) > halfAcross || std::abs(y) > half) return;
      ++seen;
      EXPECT_GT(topLeftY(p), panelBottom) << window << ": " << o.name << " is under the top panel";
    };
    for (block* k : b.w->FindObjectsOfType<block>()) check(k->gameObject());
    for (coin* c : b.w->FindObjectsOfType<coin>()) check(c->gameObject());
  }
  EXPECT_GT(seen, 0) << "some crate or coin in the field";
}

// With a game pad each battle button shows its key's hint beside it, also where the layout
// moved and grew the button (a phone held upright).
TEST(BattleLayout, PadHintsStayBesideTheirButtons) {
  for (auto [width, height] : {std::pair{390, 844}, std::pair{960, 544}, std::pair{1024, 768}}) {
    ScenarioBattle b;
    b.w->AddSystem<Renderer>(RendererOptions{.width = width, .height = height});
    ClassTool::padMode = true;
    b.StartBattle(1, 5);
    ClassTool::padMode = false;
    int hints = 0;
    for (const char* name : {"pr", "sub", "def1", "def2", "trunEnd", "autoSw", "puase"}) {
      GameObject* o = b.w->Find(name);
      SButton* button = o ? o->GetComponent<SButton>() : nullptr;
      GameObject* hint = button ? button->keyInfo.get() : nullptr;
      if (!hint) continue;
      ++hints;
      const Bounds box = o->GetComponent<SpriteRenderer>()->bounds();
      const Vector3 at = hint->transform().position();
      EXPECT_TRUE(at.x >= box.min.x && at.x <= box.max.x && at.y >= box.min.y && at.y <= box.max.y)
          << name << "'s hint is away from it at " << width << "x" << height;
    }
    EXPECT_GT(hints, 0) << width << "x" << height;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(std::pair{960, 544}, std::pair{1170, 540}, std::pair{960, 720},
                                           std::pair{1024, 768}, std::pair{390, 844}, std::pair{768, 1024},
                                           std::pair{844, 390}));

}  // namespace
}  // namespace halvion::testing
