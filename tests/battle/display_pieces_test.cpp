// The display pieces of the battle: the backdrop fitted to the camera, the score text, and
// the components that turn an object to the camera or lift it above the battle.
#include "battle/hud/display_pieces.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/register_battle.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "tests/battle/scenario_battle.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

TEST(AutoScaleQuad, FitsTheQuadToWideAndNarrowCameras) {
  // 960 x 544 frame, orthographic size 2.72: the view is 5.44 high and 5.44 x aspect x 1.3 wide.
  struct Case {
    float viewportWidth;  // part of the frame the camera draws into
    ScaleType type;
    bool mask;
    Vector3 scale;
  };
  const float h = 5.44f;
  const float wide = h * (960.0f / 544.0f) * 1.3f;        // aspect x 1.3 above 1
  const float narrow = h * (0.3f * 960 / 544.0f) * 1.3f;  // below 1
  const Case cases[] = {
      {1.0f, ScaleType::Box, false, {wide, wide, 0}},
      {0.3f, ScaleType::Box, false, {h, h, 0}},
      {1.0f, ScaleType::Fit, true, {wide, h, 0}},
      {0.3f, ScaleType::Fit, true, {narrow, h, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.viewportWidth << " " << static_cast<int>(c.type));
    TestWorld world;
    GameObject* camObj = world->CreateGameObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 2.72f;
    cam->rect.width = c.viewportWidth;
    GameObject* quad = world->CreateGameObject("backdrop", &camObj->transform());
    auto* sr = quad->AddComponent<SpriteRenderer>();
    auto* fit = camObj->AddComponent<AutoScaleQuad>();
    fit->targetQuad = quad;
    fit->scaleType = c.type;
    fit->scalableMask = c.mask;
    world.Frames(1);
    Vector3 s = quad->transform().localScale;
    EXPECT_NEAR(s.x, c.scale.x, 1e-3f);
    EXPECT_NEAR(s.y, c.scale.y, 1e-3f);
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(quad->transform().localPosition, Vector3(0, 0, 1));
    EXPECT_FALSE(fit->enabled()) << "it fits once, then switches itself off";
    const float w = c.viewportWidth == 1.0f ? wide : narrow;
    if (c.mask) {
      EXPECT_NEAR(sr->material().GetTextureScale("_MaskTex").y, h / w, 1e-4f);
      EXPECT_NEAR(sr->material().GetTextureOffset("_MaskTex").y, (1 - h / w) * 0.5f, 1e-4f);
    }
    // Fitted once: a later change of the camera leaves the quad as it is.
    cam->orthographicSize = 10;
    world.Frames(1);
    EXPECT_NEAR(quad->transform().localScale.y, c.scale.y, 1e-3f);
  }
}

TEST(DisplayPieces, BillBoardFollowsTheCameraAndTopMostLiftsTheObject) {
  TestWorld world;
  GameObject* camObj = world->CreateGameObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->AddComponent<Camera>();
  GameObject* sign = world->CreateGameObject("sign");
  sign->AddComponent<BillBoard>();
  auto* sr = sign->AddComponent<SpriteRenderer>();
  sign->AddComponent<TopMost>();
  for (float roll : {30.0f, -75.0f}) {
    camObj->transform().SetRotation(roll);
    world.Frames(1);
    EXPECT_NEAR(sign->transform().rotation(), roll, 1e-3f);
  }
  EXPECT_EQ(sr->sortingLayerName, "Message");
}

TEST(DisplayPieces, ScoreShowsTheStageInTheSelectAndTheValueInBattle) {
  ScenarioBattle b;
  b.record().first = 1;
  b.record().stage = 2;
  b.record().Save();
  b.w->LoadSceneNow("main");
  b.Frames(1);
  GameObject* text = b.w->Find("Score");
  ASSERT_NE(text, nullptr);
  auto* tm = text->GetComponent<TextMesh>();
  ASSERT_NE(tm, nullptr);
  auto* s = b.w->CreateGameObject("scoreHolder")->AddComponent<score>();
  s->scoreText = 1234;
  main* d = b.director();
  ASSERT_TRUE(d->ismenu);
  b.Frames(1);
  EXPECT_EQ(tm->text, "Stage:2");
  EXPECT_EQ(BattleDump(*b.w)["score"], "Stage:2");
  d->ismenu = false;
  b.Frames(1);
  EXPECT_EQ(tm->text, "1234");
}

}  // namespace
}  // namespace halvion::testing
