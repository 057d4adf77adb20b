// The director's screen buttons: stage select (or level select), back, and the pause menu.
#include "battle/director/main.h"
#include "battle/units/spawn.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_sprites.h"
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
}  // namespace

void main::DrawButtons() {
  const int W = Screen::width();
  const int H = Screen::height();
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
  if (!ispause) return;
  // Once the player's craft is falling the battle is lost: the menu would skip the defeat
  // (no game over, no count), so only resume is offered.
  const bool canLeave = !isMuteki;
  auto menu = canLeave ? Picture(MenuTexture) : nullptr;
  bool toMenu = menu && ClassTool::Button(W / 2 - 105, H * 3 / 4 - 105, 210, 210, menu, ClassTool::Ok,
                                          std::string("メニューに戻る"), std::string("Return menu"));
  if (toMenu || (canLeave && Input::GetKeyDown("space"))) {
    Time::SetTimeScale(1);
    SetPaused(false, true);
    ClassTool::Se(26);
    battle::LoadLevel("Menu");
    return;
  }
  auto resume = Picture(ResumeTexture);
  if (resume && ClassTool::Button(W * 3 / 5 - 50, H * 3 / 4, 110, 110, resume, ClassTool::Cancel, {}, {})) {
    SetPaused(false, true);
    ClassTool::Se(26);
    ClassTool::ClearButton();
  }
}

}  // namespace halvion
