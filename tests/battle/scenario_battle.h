#pragma once
// A real battle over the game's content, run headless through the frame loop: the battle
// scene "main", the player record in a temporary folder, physics, tweens, silent sound and
// input fed event by event. Units on their turn are driven by the test (SpendAp and friends).
#include <functional>
#include <string>
#include <vector>

#include "battle/director/main.h"
#include "battle/units/ball.h"
#include "platform/scene/world.h"
#include "platform/scene/world_system.h"
#include "tests/support/game_frame.h"

namespace halvion::testing {

// Takes every scene change the game asks for and keeps the battle world as it is, so the
// tests see where the battle would go without building the next screen.
class SceneTrap : public WorldSystem {
 public:
  std::vector<std::string> seen;
  void EndFrame(World& world) override {
    if (world.pendingScene().empty()) return;
    seen.push_back(world.pendingScene());
    world.LoadScene("");
  }
};

class ScenarioBattle : public GameFrame {
 public:
  ScenarioBattle() : GameFrame("en", RegisterGameComponents) {
    ClassTool::AspX = ClassTool::AspY = 100;
    trap = &w->AddSystem<SceneTrap>();
  }

  // Opens the battle scene with the record saved as it is now; `stage` 0 takes the
  // first-start rule (stage 1 at level 0 at once).
  void Open(int stage) {
    if (stage > 0) {
      record().first = 1;
      record().stage = stage;
    } else {
      record().first = 0;
    }
    record().Save();
    w->LoadSceneNow("main");
    Frames(1);
    if (stage > 0) director()->StartLoad();
  }
  // Opens the stage and waits through the load, the start banner and the enemies' arrival.
  void StartBattle(int stage, int settleFrames = 90) {
    Open(stage);
    for (int i = 0; i < 200 && (director()->ismenu || director()->isstarted); ++i) Frames(1);
    Frames(settleFrames);
  }

  main* director() { return w->FindObjectOfType<main>(); }
  std::vector<ball*> Units(bool playerSide) {
    std::vector<ball*> out;
    for (const Ref<baseUnit>& u : director()->allBalls)
      if (auto* b = dynamic_cast<ball*>(u.get()); b && b->alive() && b->PlayerSide() == playerSide)
        out.push_back(b);
    return out;
  }
  ball* Player() { return Units(true).empty() ? nullptr : Units(true)[0]; }
  std::vector<ball*> Enemies() { return Units(false); }
  ball* EnemyOfType(int type) {
    for (ball* e : Enemies())
      if (e->Type == type) return e;
    return nullptr;
  }

  // Spends every AP the units of the acting slot have, as their controller would.
  void SpendSlot() {
    int slot = director()->Trun;
    for (ball* u : Units(slot == 0 || (slot == 1 && director()->maxTrun == 3)))
      if (u->No == slot && u->Ap > 0) u->UseAp(-u->Ap);
  }
  // A unit's fall as a finishing hit would cause it.
  void Fell(ball* u) {
    u->life = 0;
    u->ChackLife();
  }
  void Key(KeyCode k) {
    input->next.push_back({.type = InputEvent::Type::KeyDown, .key = k});
    Frames(1);
    input->next.push_back({.type = InputEvent::Type::KeyUp, .key = k});
    Frames(1);
  }
  // Frames until `done` holds, at most `limit`; true when it held.
  bool Until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // The scene the game asked for last ("" for none yet).
  std::string asked() const { return trap->seen.empty() ? "" : trap->seen.back(); }

  SceneTrap* trap = nullptr;
};

}  // namespace halvion::testing
