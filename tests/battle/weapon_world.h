#pragma once
// A small battle over the game's content for the weapon and shot tests: a director that is
// switched off (so only the units and shots run), hand-made units and frame helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/director/main.h"
#include "battle/register_battle.h"
#include "battle/shots/common_shot.h"
#include "battle/shots/register_shots.h"
#include "battle/units/ball.h"
#include "platform/content/registry.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/register_render.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "state/register_state.h"
#include "state/resources_data.h"
#include "tests/support/test_world.h"

namespace halvion::testing {

class WeaponWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry& r = ComponentRegistry::Global();
    RegisterPhysicsComponents(r);
    RegisterRenderComponents(r);
    RegisterTweenComponents(r);
    RegisterStateComponents(r);
    RegisterBattleComponents(r);
    RegisterShotComponents(r);
    Physics2D::Of(*world);
    world->AddSystem<Tweens>();
    GameObject* d = world->CreateGameObject("main");
    director = d->AddComponent<main>();
    director->SetEnabled(false);  // no stage select, no buttons: the tests drive the units
    director->ismenu = false;
    director->isstarted = false;
  }

  // The effect and message registry, for tests that look at what a hit leaves behind.
  void WithResources() {
    world->CreateGameObject("resources")->AddComponent<resourcesData>();
    world.Frames(1);
  }

  // A unit on the roster; `type` 0 is the player's side. Its first frame has run when this returns.
  ball* Unit(int type, Vector2 at, float heading = 0, float radius = 0.3f) {
    GameObject* o = world->CreateGameObject(type == 0 ? "pl" : "ene");
    o->tag = type == 0 ? "plBall" : "eneBall";
    o->SetLayer(8);  // Ball
    o->transform().localPosition = {at.x, at.y, 0};
    o->transform().localRotation = heading;
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    ball* b = o->AddComponent<ball>();
    b->Type = type;
    b->maxLife = 1000;
    b->Delay = 100000;  // keeps the per-frame turn work out of the way
    director->allBalls.push_back(b);
    if (type == 0 && !director->mainBall) director->mainBall = b;
    world.Frames(1);
    return b;
  }

  std::vector<commonShot*> Shots() { return world->FindObjectsOfType<commonShot>(); }
  size_t ShotCount() { return Shots().size(); }
  void Seconds(float s) { world.Frames(static_cast<int>(s * 30 + 0.5f)); }

  TestWorld world{GameContent()};
  main* director = nullptr;
};

}  // namespace halvion::testing
