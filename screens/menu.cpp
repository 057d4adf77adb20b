#include "screens/menu.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/tween/tween.h"
#include "screens/carousel_input.h"
#include "screens/screen_kit.h"
#include "screens/self_play.h"
#include "state/common_data.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sprites.h"
#include "ui/class_tool_text.h"
#include "ui/sound_manager.h"

namespace halvion {
namespace {
// Width of a slot's picture on screen, in world units.
constexpr float kPictureWidth = 1.7f;
// Columns of the statistics panel.
constexpr int kStatsColumns = 30;
// Background tints of the two modes.
constexpr Color kAircraftBack{1, 1, 1, 1};
constexpr Color kWingmanBack{0.55f, 0.75f, 1.0f, 1};
}  // namespace

int menu::SlotCount(int i) const {
  if (i < 0 || i >= kSlots || !stats_[i].present) return 0;
  const GlobalParam* r = GlobalParam::GetInstance();
  return IsWingman ? r->wingUnlock[i] : r->unlock[i];
}

void menu::Start() {
  if (GameObject* o = saveCode.get()) o->SetActive(false);
  if (GameObject* o = mystical.get()) o->SetActive(false);
  commonData* tables = commonData::GetInstance();
  for (int i = 0; i < kSlots; ++i) {
    if (tables && i < static_cast<int>(tables->plBalls.size()) && world().resources())
      stats_[i] = ReadAircraft(*world().resources(), tables->plBalls[i].name);
    GameObject* slot = world().Find("sprite" + std::to_string(i));
    SpriteRenderer* r = slot ? slot->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) continue;
    sr_[i] = r;
    std::string picture = stats_[i].present && !stats_[i].sprite.empty() ? stats_[i].sprite : LockedPicture;
    if (auto sp = screens::Picture(picture)) r->sprite = sp;
    float w = r->sprite ? r->sprite->size().x : 0;
    baseScale_[i] = w > 0 ? kPictureWidth / w : 1;
    slot->transform().localScale = {baseScale_[i], baseScale_[i], 1};
  }
  GlobalParam* rec = GlobalParam::GetInstance();
  rec->Load();
  stage = std::clamp(rec->cha, 0, kSlots - 1);
  carousel::Place(wheel, carousel::ScrollFor(stage, bteen));
  oldStage = stage;
  if (world().FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StopBGM();
      sound->PlayBGM(2);
    }
  screens::SetText(world(), "info3", "");
  SetBackground();
}

void menu::FixedUpdate() { carousel::FixedStep(wheel); }

void menu::Carousel() {
  carousel::Frame(wheel, carousel::ReadInput(), maxBall);
  const float gap = slotGap > 0 ? slotGap : space / 100;
  for (int i = 0; i < kSlots; ++i) {
    SpriteRenderer* r = sr_[i].get();
    if (!r) continue;
    const float x = rowX + (i - wheel.Scroll / space) * gap;
    r->transform().SetPosition({x, IsCode >= 1 ? 100.0f : rowY, -0.5f});
    r->color = SlotCount(i) < 1 ? Color{0, 0, 0, 0.5f} : Color{0.7f, 0.7f, 0.7f, 1};
  }
  stage = std::clamp(carousel::CenteredSlot(wheel.Scroll), 0, kSlots - 1);
  if (stage != oldStage) aaa = 0;
  oldStage = stage;
  if (SlotCount(stage) > 0)
    if (SpriteRenderer* r = sr_[stage].get()) r->color = Color{1, 1, 1, 1};
}

void menu::Texts() {
  const bool jp = System::IsJapanese();
  const AircraftStats& a = stats_[stage];
  std::string name, info;
  if (IsCode == 0) {
    if (a.present) {
      name = jp ? a.name : a.nameEn;
      const GlobalParam* r = GlobalParam::GetInstance();
      AircraftStats shown = a;  // the description wrapped to the panel
      shown.info = WrapText(a.info, kStatsColumns);
      shown.infoEn = WrapText(a.infoEn, kStatsColumns);
      info = StatsText(shown, stage, r->unlock[stage], r->capture[stage], IsWingman, jp);
    } else {
      name = "？？？";
      info = ClassTool::JpEn("未開発の機体です\n", "NOT YET DEVELOPED\n");
    }
  }
  screens::SetText(world(), "info", name);
  if (TextMesh* t = screens::FindText(world(), "info2")) {
    t->text = info;
    aaa = std::min(1.0f, aaa + Time::deltaTime() * 0.3f);
    t->color = Color{1, 1, 1, aaa};
  }
  if (selectAnm > 0) SelectAnimation(false);
  selectAnm -= Time::deltaTime();
}

void menu::SelectAnimation(bool start) {
  SpriteRenderer* r = sr_[stage].get();
  if (!r) return;
  float s = baseScale_[stage] * (start ? 2.0f : 1.0f);
  Tween::ScaleTo(r->gameObject(), Vector3{s, s, 1}, {.time = start ? 0.1f : 0.5f});
}

void menu::SetBackground() {
  if (GameObject* o = backImage.get())
    if (auto* r = o->GetComponent<SpriteRenderer>()) r->color = IsWingman ? kWingmanBack : kAircraftBack;
}

void menu::OpenDesignCodes() {
  // The design-code screens hang off this state; sharing fills it in.
  Log::Info("hangar: design-code menu opened");
}

void menu::Update() {
  Carousel();
  Texts();
  ClassTool::UpdateButton();
  Buttons();
  codes.EndFrame();
}

void menu::Buttons() {
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  GlobalParam* r = GlobalParam::GetInstance();
  bool backPressed = screens::BackButton(BackTexture);
  if ((backPressed || Input::GetKeyDown("escape")) && !ClassTool::FadeFlag) {
    ClassTool::ButtonEffect(W, H);
    if (IsCode == 2 || IsCode == 3) {
      IsCode = 1;
    } else if (IsCode == 1) {
      if (GameObject* o = ultima.get()) o->SetActive(true);
      if (GameObject* o = saveCode.get()) o->SetActive(false);
      IsCode = 0;
    } else if (IsWingman) {
      IsWingman = false;  // the carousel keeps its place
      SetBackground();
    } else {
      ClassTool::LoadLevel("Laboratory");
    }
    return;
  }
  if (IsCode != 0) {
    codes.Update(*this);
    return;
  }
  if (!IsWingman) r->unlock[0] = std::max(r->unlock[0], 1);  // aircraft 0 never runs out
  const bool canChoose = SlotCount(stage) > 0;
  bool selfPress = false;
  if (screens::selfPlay() && !ClassTool::FadeFlag && ClassTool::MessageFlag <= 0) {
    selfPlayTime += Time::deltaTime();
    if (selfPlayTime > screens::kSelfPlayDelay && !IsWingman) {
      // A self-playing run with gold to develop goes to the laboratory first; then it flies
      // the last aircraft of the carousel it holds a machine of.
      const int pick = screens::SelfPlayAircraft(kSlots, [this](int i) { return SlotCount(i); });
      if (screens::SelfPlayDevelopDue(r->score)) {
        ClassTool::LoadLevel("Laboratory");
        return;
      }
      if (pick != stage || !canChoose) {
        carousel::Place(wheel, carousel::ScrollFor(pick, 0));
        selfPlayTime = 0;
      } else {
        selfPress = true;
      }
    }
  }
  if (!IsWingman) {
    if (!canChoose) return;
    auto wing = screens::Picture(WingmanTexture);
    if (screens::SideButton(W / 4, 3 * H / 4, 50, wing, KeyCode::JoystickButton2, std::string("僚機"),
                            std::string("WINGMAN"))) {
      IsWingman = true;
      SetBackground();
      r->cha = stage;
      stage = std::clamp(r->wingman, 0, kSlots - 1);
      carousel::Place(wheel, carousel::ScrollFor(stage, bteen));
      ClassTool::ButtonEffect(W / 4, 3 * H / 4);
      return;
    }
    auto opt = screens::Picture(OptionTexture);
    if (screens::SideButton(3 * (W / 4), 3 * H / 4, 50, opt, KeyCode::JoystickButton3,
                            std::string("特殊兵装"), std::string("OPTION"))) {
      r->wingFlag = false;
      r->cha = stage;
      r->Save();
      ClassTool::LoadLevel("OptionSelect");
      ClassTool::ButtonEffect(3 * (W / 4), 3 * H / 4);
      return;
    }
    auto start = screens::Picture(StartTexture);
    bool pressed = screens::MainButton(W / 2, 3 * H / 4, start, ClassTool::Ok, std::string("出撃"),
                                       std::string("SORTIE"));
    if ((pressed || selfPress || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0)) &&
        !ClassTool::FadeFlag) {
      selectAnm = 0.5f;
      SelectAnimation(true);
      r->wingFlag = false;
      r->cha = stage;
      r->Save();
      ClassTool::LoadLevel("main");
      ClassTool::ButtonEffect(W / 2, 3 * H / 4);
    }
    return;
  }
  auto code = screens::Picture(CodeTexture);
  if (screens::SideButton(W / 4, 3 * H / 4, 50, code, KeyCode::JoystickButton2, std::string("設計コード"),
                          std::string("CODE"))) {
    IsCode = 1;
    if (GameObject* o = ultima.get()) o->SetActive(false);
    if (GameObject* o = saveCode.get()) o->SetActive(true);
    ClassTool::ButtonEffect(W / 4, 3 * H / 4);
    OpenDesignCodes();
    return;
  }
  if (!canChoose) return;
  auto opt = screens::Picture(OptionTexture);
  if (screens::SideButton(3 * (W / 4), 3 * H / 4, 50, opt, KeyCode::JoystickButton3, std::string("特殊兵装"),
                          std::string("OPTION"))) {
    r->wingFlag = true;
    r->wingman = stage;
    r->Save();
    ClassTool::LoadLevel("OptionSelect");
    ClassTool::ButtonEffect(3 * (W / 4), 3 * H / 4);
    return;
  }
  auto ok = screens::Picture(OkTexture);
  bool pressed =
      screens::MainButton(W / 2, 3 * H / 4, ok, ClassTool::Ok, std::string("決定"), std::string("OK"));
  if ((pressed || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0)) && !ClassTool::FadeFlag) {
    selectAnm = 0.5f;
    SelectAnimation(true);
    r->wingFlag = true;
    r->wingman = stage;
    r->Save();
    IsWingman = false;
    SetBackground();
    stage = std::clamp(r->cha, 0, kSlots - 1);
    carousel::Place(wheel, carousel::ScrollFor(stage, bteen));
    ClassTool::ButtonEffect(W / 2, 3 * H / 4);
  }
}

}  // namespace halvion
