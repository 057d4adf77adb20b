/*
 * Shows the stage results while a coroutine counts the reward down. Start loads the record and
 * launches Reward, which opens the unlock messages and then lowers getGold in the record tick by
 * tick. Update redraws both amounts from that record every frame, so the two sides meet only there
 * and in chageFlag2, which Reward sets at its end. The button onward works before that; the
 * self-play timer and the promotion button wait for it.
 */
#include "screens/clear.h"

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/system.h"
#include "screens/screen_kit.h"
#include "screens/self_play.h"
#include "screens/titol.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"
#include "ui/sound_manager.h"

namespace halvion {
namespace {
messageBox* Box(World& world, const std::string& jp, const std::string& en) {
  GameObject* o = world.Instantiate("messageBox", {0, 0, 0});
  messageBox* box = o ? o->GetComponent<messageBox>() : nullptr;
  if (!box) return nullptr;
  box->SetMessage(jp);
  box->SetEnMessage(en);
  return box;
}
}  // namespace

void clear::Start() {
  GlobalParam* r = GlobalParam::GetInstance();
  r->Load();
  screens::SetText(world(), "Stage", "Stage " + std::to_string(r->stage));
  titol::Setup();
  screens::SelfPlayResult();
  // Sound is touched only when the scene holds a SoundManager.
  if (world().FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StopBGM();
      sound->PlaySE(10);
      sound->transform().SetPosition({0, 0, 0});
    }
  StartCoroutine(Reward());
  Time::SetTimeScale(1);
}

Routine clear::Reward() {
  co_await Wait{1.6f};
  screens::SetActive(world(), "message", false);
  GlobalParam* r = GlobalParam::GetInstance();
  if (r->optionObj)
    Box(world(), "特殊兵装[" + r->optionObj->name + "]が[r]装備可能になりました",
        "UNLOCK OPTION[" + r->optionObj->nameEn + "] ");
  if (r->scoreUnlock != 0)
    Box(world(), "最大総資産が" + std::to_string(r->scoreUnlock) + "に増えました",
        "MAX GOLD UP =" + std::to_string(r->scoreUnlock));
  results::Payout p{r->getGold, 7};
  for (int i = 0; i < results::kMaxTicks; ++i) {
    if (!results::PayoutTick(p)) break;
    // Written back so that Update shows the new amount on its next frame.
    r->getGold = p.getGold;
    ++ticks;
    ClassTool::Se(4);
    co_await Wait{0.06f};
  }
  chageFlag2 = true;
}

void clear::Update() {
  const GlobalParam* r = GlobalParam::GetInstance();
  // score already includes the reward, so the part still to count is taken off. With score 1000
  // and getGold 300 the screen shows 700 and 300; at getGold 100 it shows 900 and 100.
  const long long before = static_cast<long long>(r->score) - r->getGold;
  screens::SetText(
      world(), "Score",
      ClassTool::JpEn("総資産:" + ClassTool::Grouped(before) + "\n報奨金:" + ClassTool::Grouped(r->getGold),
                      "GOLD:" + ClassTool::Grouped(before) + "\nREWARD:" + ClassTool::Grouped(r->getGold)));
  screens::SetText(world(), "HiScore", ClassTool::JpEn("捕獲数:", "CAPTURE:") + std::to_string(r->getCap));

  ClassTool::UpdateButton();
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  bool selfPress = false;
  if (screens::selfPlay() && chageFlag2) {
    selfPlayTime += Time::deltaTime();
    selfPress = selfPlayTime > screens::kSelfPlayDelay;
  }
  auto push = screens::Picture(PushTexture);
  bool pressed =
      screens::MainButton(W / 2, 5 * H / 6, push, ClassTool::Ok, std::string("次へ"), std::string("NEXT"));
  bool keyed = Input::GetKeyDown("escape") && ClassTool::MessageFlag <= 0;
  // FadeFlag keeps a second press from loading again during a scene change, and escape is ignored
  // while a message is up.
  if ((pressed || keyed || selfPress) && !ClassTool::FadeFlag) {
    // Self-play with gold to develop goes by the hangar and the laboratory.
    ClassTool::LoadLevel(selfPress && screens::SelfPlayDevelopDue(r->score) ? "menu" : "main");
    ClassTool::ButtonEffect(W / 2, 5 * H / 6);
    return;
  }
  if (chageFlag2)
    if (auto stg = screens::Picture(StgTexture); stg && ClassTool::Button(210, H / 12, 210, 210, stg))
      System::OpenURL(Links::Get(Links::kPromotionPage));
  if (screens::BackButton(BackTexture)) {
    ClassTool::LoadLevel("menu");
    ClassTool::ButtonEffect(W, H);
  }
}

}  // namespace halvion
