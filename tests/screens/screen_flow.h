#pragma once
// The game's screens over the game's content, run headless through the frame loop: real scene
// loads through the fade camera, the player record in a temporary folder, a fixed wall clock,
// tweens, silent sound and input fed event by event.
#include <memory>
#include <string>
#include <vector>

#include "battle/register_battle.h"
#include "battle/shots/register_shots.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/clock.h"
#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/register_physics.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/effects/register_effects.h"
#include "platform/render/register_render.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/system.h"
#include "platform/tween/register_tween.h"
#include "platform/tween/tweens.h"
#include "screens/register_screens.h"
#include "screens/screen_kit.h"
#include "state/global_param.h"
#include "state/register_state.h"
#include "tests/support/test_world.h"
#include "ui/button_state.h"
#include "ui/register_ui.h"
#include "ui/register_ui_audio.h"

namespace halvion::testing {

class ScreenEvents : public InputSource {
 public:
  std::vector<InputEvent> next;
  void Poll(World&, std::vector<InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

// Every scene the game asked for, in order.
class AskedScenes : public Component {
 public:
  std::vector<std::string>* seen = nullptr;
  std::string last;
  void LateUpdate() override {
    const std::string& now = world().sceneName();
    if (seen && now != last) seen->push_back(now);
    last = now;
  }
};

inline constexpr LocalDateTime kNow{2026, 3, 1, 12, 0, 0};

class ScreenFlow {
 public:
  explicit ScreenFlow(const char* language = "en") : w((Register(), GameContent())) {
    PreferenceStore::SetDataDirectory(dir.path().string());
    ClassTool::ResetButtonState();
    System::SetLanguageOverride(language);
    Clock::SetNowOverride(kNow);
    auto source = std::make_unique<ScreenEvents>();
    input = source.get();
    w->AddSystem<Input>(std::move(source));
    Physics2D::Of(*w);
    w->AddSystem<Tweens>();
    w->AddSystem<AudioSystem>(AudioSystem::OpenBackend(false));
    Links::Load(*w->resources());
    GameObject* probe = w->CreateGameObject("sceneProbe");
    probe->AddComponent<AskedScenes>()->seen = &scenes;
    w->DontDestroyOnLoad(probe);
  }
  ~ScreenFlow() {
    PreferenceStore::SetDataDirectory({});
    ClassTool::ResetButtonState();
    System::SetLanguageOverride("");
    Clock::SetNowOverride(std::nullopt);
    screens::SetSelfPlay(false);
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
    RegisterScreenComponents(r);
  }

  GlobalParam& record() { return *GlobalParam::GetInstance(); }
  // The stored record as a fresh start would read it (what survives the app being killed).
  std::unique_ptr<GlobalParam> Stored() {
    auto copy = std::make_unique<GlobalParam>();
    PreferenceStore stored(dir / std::string(PreferenceStore::kFileName));
    copy->Load(stored);
    return copy;
  }
  // A player who has just installed the game: 10 gold, productivity 1, cap 2,000, accruing from now.
  void NewPlayer() {
    record().score = 10;
    record().kasan = 1;
    record().maxScore = 2000;
    record().date = Clock::Format(kNow);
    record().unlock[0] = 1;
    record().optionUnlock[0] = 1;
  }
  // Saves the record as it is and opens `scene` as the game would have loaded it.
  void Open(const std::string& scene) {
    record().Save();
    w->LoadSceneNow(scene);
    Frames(1);
  }
  void Frames(int n) { w.Frames(n); }
  void Seconds(float s) { Frames(static_cast<int>(s * 30 + 0.5f)); }
  // A key pressed in one frame and let go in the next.
  void Press(KeyCode k) {
    Feed({.type = InputEvent::Type::KeyDown, .key = k});
    Frames(1);
    Feed({.type = InputEvent::Type::KeyUp, .key = k});
    Frames(1);
  }
  void Feed(InputEvent e) { input->next.push_back(e); }
  // Runs frames until the scene changes (at most `limit`); the new scene's name.
  std::string UntilSceneChanges(int limit = 90) {
    std::string from = w->sceneName();
    for (int i = 0; i < limit && w->sceneName() == from; ++i) Frames(1);
    return w->sceneName();
  }
  std::string Text(const char* name) {
    TextMesh* t = screens::FindText(*w, name);
    return t ? t->text : "<none>";
  }
  template <class T>
  T* Controller() {
    return w->FindObjectOfType<T>();
  }

  TempDir dir;
  TestWorld w;
  ScreenEvents* input = nullptr;
  std::vector<std::string> scenes;
};

}  // namespace halvion::testing
