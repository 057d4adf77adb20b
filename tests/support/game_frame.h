#pragma once
// The game's components over its content, run headless through the frame loop: the player
// record in a temporary folder, physics, tweens, silent sound and input fed event by event.
// Battle and screen fixtures build on it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/register_battle.h"
#include "battle/shots/register_shots.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/content/registry.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/register_physics.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/register_render.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "sharing/register_sharing.h"
#include "state/global_param.h"
#include "state/register_state.h"
#include "tests/support/fed_input.h"
#include "tests/support/test_world.h"
#include "ui/button_state.h"
#include "ui/register_ui.h"
#include "ui/register_ui_audio.h"

namespace halvion::testing {

class GameFrame {
 public:
  // Every component a battle needs; screens register theirs on top.
  static void RegisterGameComponents() {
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
    RegisterSharingComponents(r);  // the scenes' share buttons
  }

  GlobalParam& record() { return *GlobalParam::GetInstance(); }
  // The stored record as the next scene or a fresh start would read it (what survives the app
  // being killed).
  std::unique_ptr<GlobalParam> Stored() {
    auto copy = std::make_unique<GlobalParam>();
    PreferenceStore stored(dir / std::string(PreferenceStore::kFileName));
    copy->Load(stored);
    return copy;
  }
  void Frames(int n) { w.Frames(n); }

  TempDir dir;
  TestWorld w;
  FedInput* input = nullptr;

 protected:
  // `registerAll` runs before the world reads the content. `aircraft` above 0 reads a copy of
  // the content whose aircraft table keeps only its first `aircraft` entries, for tests whose
  // figures rest on a fixed roster.
  GameFrame(const char* language, void (*registerAll)(), size_t aircraft = 0)
      : w((registerAll(), aircraft ? ContentWithAircraft(aircraft) : GameContent())) {
    PreferenceStore::SetDataDirectory(dir.path().string());
    ClassTool::ResetButtonState();
    System::SetLanguageOverride(language);
    auto source = std::make_unique<FedInput>();
    input = source.get();
    w->AddSystem<Input>(std::move(source));
    Physics2D::Of(*w);
    w->AddSystem<Tweens>();
    w->AddSystem<AudioSystem>(AudioSystem::OpenBackend(false));
  }
  ~GameFrame() {
    PreferenceStore::SetDataDirectory({});
    ClassTool::ResetButtonState();
    System::SetLanguageOverride("");
  }
  GameFrame(const GameFrame&) = delete;

 private:
  std::filesystem::path ContentWithAircraft(size_t aircraft) {
    std::filesystem::path root = dir / "content";
    std::filesystem::copy(GameContent(), root, std::filesystem::copy_options::recursive);
    std::filesystem::path table = root / "tables" / "aircraft.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(table));
    if (j["plBalls"].size() > aircraft)
      j["plBalls"].erase(j["plBalls"].begin() + aircraft, j["plBalls"].end());
    std::ofstream(table) << j.dump();
    return root;
  }

 public:
  GameFrame& operator=(const GameFrame&) = delete;
};

}  // namespace halvion::testing
