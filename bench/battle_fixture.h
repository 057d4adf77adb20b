#pragma once
// The battle the battle benchmarks run: a world with the game's systems, a director that lets
// units and shots run without its stage select or buttons, the arena's four walls and the units
// placed on it as the roster would.
#include <memory>

#include "app/wiring.h"
#include "battle/director/main.h"
#include "battle/shots/common_shot.h"
#include "battle/units/ball.h"
#include "platform/audio/audio_system.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "state/resources_data.h"

namespace halvion::bench {

struct BattleFixture {
  std::unique_ptr<World> world;
  Physics2D* physics = nullptr;
  main* director = nullptr;
  GameObject* camera = nullptr;

  // `seed` starts the one random source; `level` is the difficulty the director reports.
  explicit BattleFixture(int seed, int level = 0) {
    RegisterAllComponents();
    world = std::make_unique<World>(
        std::make_unique<ContentLoader>(std::make_shared<Resources>(HALVION_CONTENT_DIR)));
    world->MakeCurrent();
    Random::InitState(seed);
    physics = &Physics2D::Of(*world);
    world->AddSystem<Tweens>();
    world->AddSystem<AudioSystem>(AudioSystem::OpenBackend(false));  // silent, as headless runs are
    world->Instantiate("SoundManager");
    camera = world->Instantiate("MainCamera");
    world->CreateGameObject("resources")->AddComponent<resourcesData>();
    GameObject* d = world->CreateGameObject("main");
    director = d->AddComponent<main>();
    director->SetEnabled(false);  // the units and shots run; no stage select or buttons
    director->ismenu = false;
    director->isstarted = false;
    director->level = level;
    director->maxTrun = 2;
    director->Trun = 1;  // the enemies' turn: every enemy looks out each frame
    Walls();
  }

  void Walls() {
    struct W {
      Vector2 at, size;
    };
    for (W w :
         {W{{0, -5}, {18, 0.5f}}, W{{0, 5}, {18, 0.5f}}, W{{-9, 0}, {0.5f, 10}}, W{{9, 0}, {0.5f, 10}}}) {
      GameObject* o = world->CreateGameObject("wall");
      o->SetLayer(10);  // Block
      o->transform().localPosition = {w.at.x, w.at.y, 0};
      o->AddComponent<BoxCollider2D>()->SetSize(w.size);
    }
  }

  // A unit of the battle; it cannot be killed, so nothing ends the battle.
  ball* Unit(const char* name, Vector2 at, float heading) {
    GameObject* o = world->Instantiate(name, {at.x, at.y, 0}, heading);
    ball* b = o->GetComponent<ball>();
    b->No = b->Type == 0 ? 0 : 1;  // the player's slot and the enemies' slot, as the roster sets them
    b->maxLife = 1e9f;
    director->allBalls.push_back(b);
    return b;
  }

  size_t LiveShots() const { return world->FindObjectsOfType<commonShot>().size(); }
};

}  // namespace halvion::bench
