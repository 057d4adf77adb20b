/*
 * Shows one hint after a defeat and then opens the ways out. Start resets the time scale, clears
 * the hint text and launches the Hint coroutine, which fills in the line and at last sets uiFlag.
 * Update tests no button and runs no self-play timer until that flag is set. From then on a press,
 * the space key or the self-play delay loads the hangar, while the web button only opens a page
 * and leaves the screen running.
 */
#include "screens/gameover.h"

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/system.h"
#include "screens/results_rules.h"
#include "screens/screen_kit.h"
#include "screens/self_play.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_text.h"
#include "ui/sound_manager.h"

namespace halvion {

// Shares its index with infoEn, so a line added, removed or moved here needs the same change
// there. The array is built on the first call and lives on, so the returned reference stays valid.
const std::array<std::string, 8>& gameover::info() {
  static const std::array<std::string, 8> lines = {
      "",
      "敵に見つからない様に攻撃後物陰に隠れましょう",
      "敵の攻撃に合わせて銃撃は防御、ミサイルは回避を選択しましょう",
      "クリアできない場合、出撃した機体は失われます",
      "後ろからの攻撃は３倍のダメージがあります",
      "アクティブレーダで敵位置を把握しておきましょう",
      "捕獲すると開発成功の確率が増えます",
      ""};
  return lines;
}

const std::array<std::string, 8>& gameover::infoEn() {
  static const std::array<std::string, 8> lines = {
      "",
      "After attacking, hide behind cover so the enemy cannot find you",
      "Defend against gunfire, evade missiles",
      "If you cannot clear the stage, the aircraft is lost",
      "Attacks from behind do three times the damage",
      "Use the active radar to keep track of the enemies",
      "Captures raise the chance of a successful development",
      ""};
  return lines;
}

void gameover::Start() {
  screens::SelfPlayResult();
  screens::SetText(world(), "info", "");
  Time::SetTimeScale(1);
  StartCoroutine(Hint());
  if (world().FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StopBGM();
      sound->PlaySE(9);
      sound->transform().SetPosition({0, 0, 0});
    }
}

Routine gameover::Hint() {
  co_await Wait{1.0f};
  // Indexes both arrays unchecked, so HintIndex must stay within 0 to 7.
  hint = results::HintIndex(GlobalParam::GetInstance()->overCount);
  screens::SetText(world(), "info", ClassTool::JpEn(info()[hint], infoEn()[hint]));
  co_await Wait{0.2f};
  // Buttons open 1.0 + 0.2 = 1.2 seconds after the start.
  uiFlag = true;
}

void gameover::Update() {
  ClassTool::UpdateButton();
  if (!uiFlag) return;
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  if (auto web = screens::Picture(WebTexture))
    if (screens::MainButton(W / 4, 3 * H / 4, web, KeyCode::JoystickButton3, std::string("ホームページ"),
                            std::string("WEB")))
      System::OpenURL(Links::Get(Links::kMakerHomePage));
  bool selfPress = false;
  if (screens::selfPlay()) {
    selfPlayTime += Time::deltaTime();
    selfPress = selfPlayTime > screens::kSelfPlayDelay;
  }
  auto push = screens::Picture(PushTexture);
  bool pressed = screens::MainButton(W / 2, 3 * H / 4, push, ClassTool::Ok, std::string("格納庫へ"),
                                     std::string("HANGAR"));
  // The space key is ignored while a message is up, and FadeFlag stops a second load once a scene
  // change has begun.
  if ((pressed || selfPress || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0)) &&
      !ClassTool::FadeFlag) {
    ClassTool::LoadLevel("menu");
    ClassTool::ButtonEffect(W / 2, 3 * H / 4);
  }
}

}  // namespace halvion
