#include "screens/option_select.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/tween.h"
#include "screens/aircraft_stats.h"
#include "screens/carousel_input.h"
#include "screens/carousel_rules.h"
#include "screens/screen_kit.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/sound_manager.h"

namespace halvion {
namespace {
// Columns of the info panel (a kanji takes two).
constexpr int kInfoColumns = 24;
}  // namespace
namespace {
constexpr float kPictureWidth = 1.7f;
}

int& optionSelect::EditedEntry() const {
  GlobalParam* r = GlobalParam::GetInstance();
  if (r->wingFlag) return r->wingOption[std::clamp(r->wingman, 0, GlobalParam::kSlots - 1)];
  return r->option[std::clamp(r->cha, 0, GlobalParam::kSlots - 1)];
}

int optionSelect::moveCount() const {
  commonData* tables = commonData::GetInstance();
  int n = tables ? static_cast<int>(tables->optionData.size()) : 0;
  return std::min(n, GlobalParam::kSlots);
}

void optionSelect::Start() {
  const int n = moveCount();
  sr_.assign(n, Ref<SpriteRenderer>());
  baseScale_.assign(n, 1);
  for (int i = 0; i < n; ++i) {
    GameObject* slot = world().Find("sprite" + std::to_string(i));
    SpriteRenderer* r = slot ? slot->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) continue;
    if (auto sp = screens::Picture("screens/move" + std::to_string(i))) r->sprite = sp;
    sr_[i] = r;
    float w = r->sprite ? r->sprite->size().x : 0;
    baseScale_[i] = w > 0 ? kPictureWidth / w : 1;
    slot->transform().localScale = {baseScale_[i], baseScale_[i], 1};
  }
  GlobalParam::GetInstance()->Load();
  GlobalParam::GetInstance()->optionUnlock[0] = std::max(GlobalParam::GetInstance()->optionUnlock[0], 1);
  stage = std::clamp(EditedEntry(), 0, std::max(n - 1, 0));
  carousel::Place(wheel, carousel::ScrollFor(stage, bteen));
  if (world().FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StopBGM();
      sound->PlayBGM(2);
    }
}

void optionSelect::FixedUpdate() { carousel::FixedStep(wheel); }

void optionSelect::Carousel() {
  const int n = moveCount();
  carousel::Frame(wheel, carousel::ReadInput(500.0f / std::max(Screen::width(), 1)), n);
  const GlobalParam* r = GlobalParam::GetInstance();
  for (int i = 0; i < n; ++i) {
    SpriteRenderer* sr = sr_[i].get();
    if (!sr) continue;
    sr->transform().SetPosition({(space * i - wheel.Scroll) / 100, rowY, -0.5f});
    sr->color = r->optionUnlock[i] < 1 ? Color{0, 0, 0, 0.5f} : Color{0.7f, 0.7f, 0.7f, 1};
  }
  stage = std::clamp(carousel::CenteredSlot(wheel.Scroll), 0, std::max(n - 1, 0));
  if (stage < n && r->optionUnlock[stage] > 0)
    if (SpriteRenderer* sr = sr_[stage].get()) sr->color = Color{1, 1, 1, 1};
}

void optionSelect::Texts() {
  commonData* tables = commonData::GetInstance();
  if (!tables || stage >= moveCount()) return;
  const OptionData& o = tables->optionData[stage];
  const bool jp = System::IsJapanese();
  screens::SetText(world(), "info", (jp ? o.name : o.nameEn) + "\n");
  std::string info = WrapText(jp ? o.info : o.infoEn, kInfoColumns) + "\n";  // wrapped to the panel
  info += (jp ? "使用時ＡＰ:" : "USE AP:") + std::to_string(o.useAp) + "\n";
  info += (jp ? "装備ＡＰ:" : "EQUIPMENT AP:") + std::to_string(o.setAp) + "\n";
  if (GlobalParam::GetInstance()->optionUnlock[stage] < 1)
    info += jp ? "\n\n\n       - 未開放 -" : "\n\n\n           - LOCKED -";
  screens::SetText(world(), "info2", info);
  if (selectAnm > 0) Scale(1, 0.5f);
  selectAnm -= Time::deltaTime();
}

void optionSelect::Scale(float factor, float time) {
  if (stage >= static_cast<int>(sr_.size())) return;
  SpriteRenderer* sr = sr_[stage].get();
  if (!sr) return;
  float s = baseScale_[stage] * factor;
  Tween::ScaleTo(sr->gameObject(), Vector3{s, s, 1}, {.time = time});
}

void optionSelect::Update() {
  if (Input::GetKeyDown("escape") && !ClassTool::FadeFlag) {
    ClassTool::LoadLevel("menu");
    return;
  }
  Carousel();
  Texts();
  ClassTool::UpdateButton();
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  GlobalParam* r = GlobalParam::GetInstance();
  if (stage < moveCount() && r->optionUnlock[stage] > 0) {
    auto start = screens::Picture(StartTexture);
    bool pressed = screens::MainButton(W / 2, 3 * H / 4, start, ClassTool::Ok, std::string("装備"),
                                       std::string("EQUIP"));
    if ((pressed || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0)) && !ClassTool::FadeFlag) {
      selectAnm = 0.5f;
      Scale(2, 0.1f);
      EditedEntry() = stage;
      r->Save();
      ClassTool::LoadLevel("menu");
      ClassTool::ButtonEffect(W / 2, 3 * H / 4);
      return;
    }
  }
  if (screens::BackButton(BackTexture)) {
    ClassTool::LoadLevel("menu");
    ClassTool::ButtonEffect(W, H);
  }
}

}  // namespace halvion
