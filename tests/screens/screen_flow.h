#pragma once
// The game's screens over the game's content, run headless through the frame loop: real scene
// loads through the fade camera, the player record in a temporary folder, a fixed wall clock,
// tweens, silent sound and input fed event by event.
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "screens/register_screens.h"
#include "screens/screen_kit.h"
#include "tests/support/game_frame.h"

namespace halvion::testing {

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

class ScreenFlow : public GameFrame {
 public:
  explicit ScreenFlow(const char* language = "en", size_t aircraft = 0)
      : GameFrame(language, Register, aircraft) {
    Clock::SetNowOverride(kNow);
    Links::Load(*w->resources());
    GameObject* probe = w->CreateGameObject("sceneProbe");
    probe->AddComponent<AskedScenes>()->seen = &scenes;
    w->DontDestroyOnLoad(probe);
  }
  ~ScreenFlow() {
    Clock::SetNowOverride(std::nullopt);
    screens::SetSelfPlay(false);
  }

  static void Register() {
    RegisterGameComponents();
    RegisterScreenComponents(ComponentRegistry::Global());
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

  std::vector<std::string> scenes;
};

}  // namespace halvion::testing
