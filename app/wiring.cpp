/*
 * Sets up a run and ends it: component types go into the global registry, systems into the world,
 * and report sections into Dump. InstallSystems points PreferenceStore at its directory first,
 * because the stored settings it applies last come from that store. The other functions work on
 * what this leaves behind: LoadScript hooks a script into the world, SaveScreenshot asks the world
 * for its Renderer, and the two save functions carry the player record towards the preference
 * store.
 */
#include "app/wiring.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "battle/hud/first_battle_guide.h"
#include "battle/register_battle.h"
#include "battle/shots/register_shots.h"
#include "demo/register_showcase.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/register_physics.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/register_render.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "screens/register_screens.h"
#include "screens/screen_dump.h"
#include "screens/screen_kit.h"
#include "screens/settings.h"
#include "sharing/register_sharing.h"
#include "sharing/share_dump.h"
#include "state/global_param.h"
#include "state/register_state.h"
#include "ui/register_ui.h"
#include "ui/register_ui_audio.h"
#include "ui/ui_dump.h"

namespace halvion {

void RegisterAllComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  RegisterPhysicsComponents(registry);
  RegisterTweenComponents(registry);
  RegisterRenderComponents(registry);
  RegisterEffectComponents(registry);
  RegisterStateComponents(registry);
  RegisterScreenComponents(registry);
  RegisterSharingComponents(registry);
  RegisterAudioComponents(registry);
  RegisterUiAudioComponents(registry);
  RegisterUiComponents(registry);
  RegisterShowcaseComponents(registry);
  RegisterBattleComponents(registry);
  RegisterShotComponents(registry);
}

void InstallSystems(World& world, const GameServices& services) {
  PreferenceStore::SetDataDirectory(services.dataDir, services.savingOff);
  const Options& o = services.options;
  RendererOptions drawing;
  drawing.width = o.width;
  drawing.height = o.height;
  // Headless means no window, not no renderer: one is still added below, so SaveScreenshot finds
  // it in either mode.
  drawing.window = !o.headless;
  drawing.fullScreen = o.fullscreen;
  // Headless, nobody sees a frame unless its picture is saved or read back.
  drawing.drawEveryFrame = !o.headless || o.drawEveryFrame;
  world.AddSystem<Input>();  // first: the frame's events are read before anything runs
  Physics2D::Of(world);
  world.AddSystem<Tweens>();
  world.AddSystem<Renderer>(drawing);
  // Headless runs are silent and keep sound time on the fixed frame clock.
  world.AddSystem<AudioSystem>(AudioSystem::OpenBackend(!o.headless));
  // The callbacks read the record and the store when they are called, not here, so a section shows
  // the state of that moment.
  Dump::AddSection("record", [](World&) { return GlobalParam::GetInstance()->ToJson(); });
  Dump::AddSection("save", [](World&) {
    nlohmann::json setAside = nlohmann::json::array();
    // File names alone, without their folders, so this list does not change with where the data
    // directory lies.
    for (const auto& path : PlayerPrefs().setAside()) setAside.push_back(path.filename().string());
    return nlohmann::json{{"unsavedChanges", PlayerPrefs().HasUnsavedChanges()},
                          {"setAside", setAside},
                          {"savingOff", PlayerPrefs().savingOff()}};
  });
  Dump::AddSection("battle", BattleDump);
  Dump::AddSection("ui", UiDump);
  Dump::AddSection("screen", ScreenDump);
  Dump::AddSection("firstBattleGuide", FirstBattleGuideDump);
  Dump::AddSection("share", ShareDump);
  // The stored settings; a --lang on the command line keeps its language for the run.
  KeepCommandLineLanguage(!o.language.empty());
  screens::SetSelfPlay(o.autoplay);  // the screens press their own way on, as the battle plays itself
  ApplySettings(ScreenSettings::Read(PlayerPrefs()));
}

bool LoadScript(World& world, const std::string& path,
                std::function<void(const std::string&, const std::string&)> onCommand) {
  std::string error;
  // The callback is moved on to the script, so whatever it captures has to outlive the script's
  // last command.
  if (!InputScript::Install(world, path, std::move(onCommand), error)) {
    std::fprintf(stderr, "halvion: %s\n", error.c_str());
    return false;
  }
  return true;
}

bool SaveScreenshot(World& world, const std::string& path) {
  Renderer* renderer = world.GetSystem<Renderer>();
  if (!renderer) {
    Log::Error("no renderer to take a screenshot with");
    return false;
  }
  return renderer->SaveScreenshot(path);
}

bool SaveRecord(World& world) {
  GlobalParam* record = GlobalParam::GetInstance();
  // Without a record this is false and Save is not called.
  return record && record->Save();
}

bool SaveOnExit(World&) {
  // Existing() and loaded() guard the store: a run that ends before its record was loaded leaves
  // the stored values alone instead of writing an unloaded record over them.
  if (GlobalParam* record = GlobalParam::Existing(); record && record->loaded())
    record->WriteTo(PlayerPrefs());
  // A run told at its start that it does not save has not failed by not saving.
  if (!PlayerPrefs().savingOff().empty()) return true;
  // Comes after WriteTo, so that what the record has just put into the store counts as a change.
  return PlayerPrefs().SaveIfChanged();
}

}  // namespace halvion
