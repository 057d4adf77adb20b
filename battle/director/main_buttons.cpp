// The director's screen buttons: stage select (or level select), back, and the pause menu.
#include "battle/director/main.h"
#include "battle/units/spawn.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_sprites.h"
#include "ui/class_tool_text.h"
#include "ui/s_button.h"
#include "ui/select_buttons.h"

namespace halvion {

namespace {
// "sheet/name" of a button picture.
ClassTool::ButtonTexture Picture(const std::string& path) {
  auto slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  return ClassTool::Load(path.substr(0, slash), path.substr(slash + 1));
}
// The pause menu's title object, and the layout pixels between its two buttons.
constexpr const char* kPauseTitle = "PauseTitle";
constexpr float kPauseGap = 40;

GameObject* ShowPauseTitle(float W, float H) {
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* title = world->CreateGameObject(kPauseTitle);
  if (int ui = Layers::NameToLayer("UI"); ui >= 0) title->SetLayer(ui);
  title->transform().SetPosition(ClassTool::ButtonPos(W / 2, H / 2 - 130, 0, 0));
  auto* text = title->AddComponent<TextMesh>();
  text->text = ClassTool::JpEn("ポーズ", "PAUSE");
  text->fontSize = 80;
  text->characterSize = 0.1f;
  text->anchor = TextAnchor::MiddleCenter;
  text->alignment = TextAlignment::Center;
  text->sortingLayerName = "GUI";
  return title;
}
}  // namespace

void main::DrawButtons() {
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  if (ismenu) {
    if (levelSelect) {
      std::vector<Ref<SButton>> levelButtons;
      for (int i = 0; i < 3 && i < static_cast<int>(LevelTexture.size()); ++i) {
        auto tx = Picture(LevelTexture[i]);
        if (!tx) continue;
        int top = H / 8 * (i - 1) + H * 3 / 4 - H / 6;
        if (ClassTool::Button(W / 2 - 105, top - 105, 210, 110, tx) && !loadFlag) {
          level = i;
          if (SelectButtons* cursor = selectButtons.get()) cursor->gameObject().SetActive(false);
          StartLoad();
          ClassTool::ButtonEffect(W / 2, top);
        }
        for (const ClassTool::LiveButton& live : ClassTool::buttonList())
          if (live.texture == tx && live.button) levelButtons.push_back(live.button);
      }
      // The pad cursor steps through the level buttons.
      if (SelectButtons* cursor = selectButtons.get(); cursor && cursor->list != levelButtons)
        cursor->list = levelButtons;
    } else {
      if (auto tx = Picture(LeftTexture); tx && ClassTool::Button(W / 4 - 105, H * 3 / 4 - 105, 210, 210, tx,
                                                                  KeyCode::JoystickButton2, {}, {}))
        leftKey = true;
      if (auto tx = Picture(RightTexture); tx && ClassTool::Button(W * 3 / 4 - 105, H * 3 / 4 - 105, 210, 210,
                                                                   tx, KeyCode::JoystickButton3, {}, {}))
        rightKey = true;
      auto tx = Picture(StartTexture);
      bool start = tx && ClassTool::Button(W / 2 - 105, H * 3 / 4 - 105, 210, 210, tx, ClassTool::Ok, {}, {});
      if ((start || Input::GetKeyDown("space")) && !loadFlag) {
        ClassTool::ButtonEffect(W / 2, H * 3 / 4);
        StartLoad();
      }
    }
    auto back = Picture(ResumeTexture);
    bool pressed =
        back && ClassTool::Button(W - W / 14 - 55, H - 130, 110, 110, back, KeyCode::JoystickButton6, {}, {});
    if ((pressed || Input::GetKeyDown("escape")) && !loadFlag) battle::LoadLevel("Menu");
    return;
  }
  // The title this director made, held rather than looked up by name every frame.
  GameObject* title = pauseTitle.get();
  if (title && (title->destroyRequested() || !title->activeInHierarchy())) title = nullptr;
  if (!ispause) {
    if (title) World::Current()->Destroy(title);
    pauseTitle.reset();
    return;
  }
  if (!title) pauseTitle = ShowPauseTitle(W, H);
  // Once the player's craft is falling the battle is lost: the menu would skip the defeat
  // (no game over, no count), so only resume is offered.
  const bool canLeave = !isMuteki;
  auto menu = canLeave ? Picture(MenuTexture) : nullptr;
  // The menu button and resume beside it, centred as a pair in the middle band of the screen,
  // clear of the battle buttons at the bottom corners and of each other's touch areas.
  const float left = W / 2 - (210 + kPauseGap + 110) / 2, middle = H / 2 + 30;
  bool toMenu = menu && ClassTool::Button(left, middle - 105, 210, 210, menu, ClassTool::Ok,
                                          std::string("メニューに戻る"), std::string("Return menu"));
  if (toMenu || (canLeave && Input::GetKeyDown("space"))) {
    Time::SetTimeScale(1);
    SetPaused(false, true);
    ClassTool::Se(26);
    battle::LoadLevel("Menu");
    return;
  }
  auto resume = Picture(ResumeTexture);
  if (resume && ClassTool::Button(left + 210 + kPauseGap, middle - 55, 110, 110, resume, ClassTool::Cancel,
                                  std::string("再開"), std::string("Resume"))) {
    SetPaused(false, true);
    ClassTool::Se(26);
    ClassTool::ClearButton();
  }
}

}  // namespace halvion
