#pragma once
// A real battle over the game's content, run headless through the frame loop: the battle
// scene "main", the player record in a temporary folder, physics, tweens, silent sound and
// input fed event by event. Units on their turn are driven by the test (SpendAp and friends).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/director/main.h"
#include "battle/register_battle.h"
#include "battle/shots/register_shots.h"
#include "battle/units/ball.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/register_physics.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/register_render.h"
#include "platform/scene/world.h"
#include "platform/scene/world_system.h"
#include "platform/system/system.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "state/global_param.h"
#include "state/register_state.h"
#include "tests/support/test_world.h"
#include "ui/button_state.h"
#include "ui/register_ui.h"
#include "ui/register_ui_audio.h"

namespace halvion::testing {

class FedEvents : public InputSource {
 public:
  std::vector<InputEvent> next;
  void Poll(World&, std::vector<InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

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

class ScenarioBattle {
 public:
  ScenarioBattle() : w((Register(), GameContent())) {
    PreferenceStore::SetDataDirectory(dir.path().string());
    ClassTool::ResetButtonState();
    ClassTool::AspX = ClassTool::AspY = 100;
    System::SetLanguageOverride("en");
    auto source = std::make_unique<FedEvents>();
    input = source.get();
    w->AddSystem<Input>(std::move(source));
    Physics2D::Of(*w);
    w->AddSystem<Tweens>();
    w->AddSystem<AudioSystem>(AudioSystem::OpenBackend(false));
    trap = &w->AddSystem<SceneTrap>();
  }
  ~ScenarioBattle() {
    PreferenceStore::SetDataDirectory({});
    ClassTool::ResetButtonState();
    System::SetLanguageOverride("");
  }

  static void Register() {
    ComponentRegistry& r = ComponentRegistry::Global();
    RegisterPhysicsComponents(r);
    RegisterTweenComponents(r);
    RegisterRenderComponents(r);
    RegisterEffectComponents(r);
    RegisterStateComponents(r);
    RegisterAudioComponents(r);
    RegisterUiAudioComponents(r);
    RegisterUiComponents(r);
    RegisterShotComponents(r);
    RegisterBattleComponents(r);
  }

  GlobalParam& record() { return *GlobalParam::GetInstance(); }
  // The stored record as the next scene would read it.
  std::unique_ptr<GlobalParam> Stored() {
    auto copy = std::make_unique<GlobalParam>();
    PreferenceStore stored(dir / std::string(PreferenceStore::kFileName));
    copy->Load(stored);
    return copy;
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

  main* director() { return ball::m.get(); }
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
  void Frames(int n) { w.Frames(n); }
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

  TempDir dir;
  TestWorld w;
  FedEvents* input = nullptr;
  SceneTrap* trap = nullptr;
};

}  // namespace halvion::testing
