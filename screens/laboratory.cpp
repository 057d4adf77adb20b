#include "screens/laboratory.h"

#include "platform/clock.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/system.h"
#include "screens/lab_rules.h"
#include "screens/screen_kit.h"
#include "screens/self_play.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sound.h"
#include "ui/class_tool_text.h"
#include "ui/message_box.h"
#include "ui/sound_manager.h"

namespace halvion {
namespace {
// Where the productivity pile stands, left of the centre.
constexpr Vector3 kPile{-3.358541f, 0.1457519f, 0};
// The dialogs stand above the dialog buttons.
constexpr Vector3 kBoxAt{0, 0.6f, 0};
// The upgrade effect's life.
constexpr float kUpgradeEffectLife = 8;
}  // namespace

int64_t Laboratory::price() const { return lab::ProductivityPrice(GlobalParam::GetInstance()->kasan); }

bool Laboratory::reviewOpen() const { return reviewObj && !upFlag; }

void Laboratory::Calculation() {
  GlobalParam* r = GlobalParam::GetInstance();
  lab::Committed c = lab::Calculation(r->score, r->maxScore, r->kasan, r->date, Clock::LocalNow());
  r->score = c.score;
  r->date = c.date;
  r->Save();
}

void Laboratory::Start() {
  screens::SetActive(world(), "sprite0", false);
  GlobalParam* r = GlobalParam::GetInstance();
  r->Load();
  if (lab::IsReviewVisit(r->loginCount)) {
    reviewObj =
        OpenBox("ボッチで作っているので切実に感想欲しいです[r]よろしくお願いいたします",
                "If you have any requests, please tell us.[r]We would be glad if you wrote a review.", true);
    ClassTool::ButtonVisible = false;
  }
  r->loginCount += 1;  // stored with the next save
  if (world().FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) sound->transform().SetPosition({0, 0, 0});
  for (int i = 0; i < r->kasan; ++i) AddCoin(Random::Range(0, 2) == 0 ? "bet0" : "bet1");
}

void Laboratory::AddCoin(const std::string& kind) {
  Vector3 at = kPile + Vector3{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0};
  world().Instantiate(kind, at, 0);
}

messageBox* Laboratory::OpenBox(const std::string& jp, const std::string& en, bool question) {
  GameObject* o = world().Instantiate("messageBox", kBoxAt);
  messageBox* box = o ? o->GetComponent<messageBox>() : nullptr;
  if (!box) return nullptr;
  box->Mode = question;
  box->SetMessage(jp);
  box->SetEnMessage(en);
  return box;
}

void Laboratory::CloseDialog() {
  ClassTool::ButtonVisible = true;
  if (messageBox* box = reviewObj.get()) box->NextMessage();
  reviewObj = nullptr;
  upFlag = false;
}

void Laboratory::Update() {
  GlobalParam* r = GlobalParam::GetInstance();
  LocalDateTime now = Clock::LocalNow();
  lab::Shown shown = lab::Frame(r->score, r->kasan, lab::ElapsedSeconds(r->date, now), r->maxScore);
  goldNow = shown.goldNow;
  if (shown.atCap) {
    // At the cap the accrual stops: the clock start follows now (saved with the next commit).
    r->score = r->maxScore;
    r->date = Clock::Format(now);
  }
  screens::SetText(world(), "infoGold",
                   ClassTool::JpEn("総資産:" + ClassTool::Grouped(goldNow) + "億円",
                                   ClassTool::Grouped(goldNow) + " GOLD"));
  screens::SetText(world(), "info2",
                   ClassTool::JpEn("生産力:" + std::to_string(r->kasan) + "億円",
                                   "PRODUCTIVITY:" + std::to_string(r->kasan) + " GOLD"));
  ClassTool::UpdateButton();
  if (ClassTool::FadeFlag) return;
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  if (reviewObj || upFlag)
    DialogButtons(W, H);
  else
    MainButtons(W, H);
}

void Laboratory::MainButtons(int W, int H) {
  const int64_t P = price();
  auto up = screens::Picture(P <= goldNow ? PushTexture : PushTexture2);
  bool upPressed = screens::SideButton(W / 4, 3 * H / 4, 55, up, KeyCode::JoystickButton2,
                                       std::string("生産力"), std::string("PRODUCTIVITY"));
  if ((upPressed || (Input::GetKeyDown("space") && ClassTool::MessageFlag <= 0)) && !ClassTool::FadeFlag) {
    AskProductivity();
    return;
  }
  bool selfPress = false;
  if (screens::selfPlay() && ClassTool::MessageFlag <= 0) {
    selfPlayTime += Time::deltaTime();
    selfPress = selfPlayTime > screens::kSelfPlayDelay;
  }
  if (selfPress && screens::SelfPlayDevelopDue(goldNow) && world().SceneExists("Gatya")) {
    Calculation();
    ClassTool::LoadLevel("Gatya");
    return;
  }
  auto start = screens::Picture(StartTexture);
  if ((screens::MainButton(W / 2, 3 * H / 4, start, ClassTool::Ok, std::string("格納庫"),
                           std::string("HANGAR"))) ||
      selfPress) {
    Calculation();
    ClassTool::LoadLevel("Menu");
    ClassTool::ButtonEffect(W / 2, 3 * H / 4);
    return;
  }
  // Development has a scene of its own; until it is there the button is left out.
  if (auto gatya = screens::Picture(GatyaTexture); gatya && world().SceneExists("Gatya"))
    if (screens::SideButton(3 * (W / 4), 3 * H / 4, 55, gatya, KeyCode::JoystickButton3, std::string("開発"),
                            std::string("DEVELOP"))) {
      Calculation();
      ClassTool::LoadLevel("Gatya");
      ClassTool::ButtonEffect(3 * (W / 4), 3 * H / 4);
      return;
    }
  if (screens::BackButton(BackTexture, KeyCode::JoystickButton6)) {
    Calculation();
    ClassTool::LoadLevel("Titol");
    ClassTool::ButtonEffect(W, H);
  }
}

void Laboratory::AskProductivity() {
  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  GlobalParam* r = GlobalParam::GetInstance();
  const int64_t P = price();
  const std::string p = std::to_string(P);
  const std::string levels = std::to_string(r->kasan) + "→" + std::to_string(r->kasan + 1);
  if (goldNow >= P) {
    reviewObj = OpenBox(p + "億で生産力をアップしますか？[r]生産力:" + levels,
                        p + " GOLD: UP PRODUCTIVITY?[r]PRODUCTIVITY:" + levels, true);
    ClassTool::ButtonVisible = false;
    upFlag = true;
    ClassTool::ButtonEffect(W / 4, 3 * H / 4, 4);
  } else {
    OpenBox("生産額をアップするには" + p + "億円必要です", "NEED " + p + " GOLD TO UP PRODUCTIVITY", false);
    ClassTool::ButtonEffect(W / 4, 3 * H / 4);
  }
}

void Laboratory::DialogButtons(int W, int H) {
  auto ok = screens::Picture(OkTexture);
  auto cancel = screens::Picture(CancelTexture);
  bool yes = screens::DialogButton(W / 2, 3 * H / 4, ok, ClassTool::Ok, std::string("はい"),
                                   std::string("YES"), KeyCode::Z);
  bool no = screens::DialogButton(W / 2 + W / 4, 3 * H / 4, cancel, ClassTool::Cancel, std::string("いいえ"),
                                  std::string("NO"), KeyCode::X);
  if (screens::selfPlay()) {
    // A self-playing run declines every question.
    selfPlayTime += Time::deltaTime();
    if (selfPlayTime > screens::kSelfPlayDelay) no = true;
  }
  if (upFlag) {
    if (yes) {
      RaiseProductivity();
    } else if (no) {
      CloseDialog();
    }
    return;
  }
  if (yes) {
    System::OpenURL(Links::Get(Links::kStorePage));
    CloseDialog();
  } else if (no) {
    CloseDialog();
  }
}

void Laboratory::RaiseProductivity() {
  CloseDialog();
  Calculation();
  GlobalParam* r = GlobalParam::GetInstance();
  const int64_t P = lab::ProductivityPrice(r->kasan);
  if (r->score < P) return;  // the gold went (the cap fell under the price since the question)
  r->score -= static_cast<int>(P);
  r->kasan += 1;
  // Kept at once: a purchase must survive the app being killed right after it.
  r->Save();
  if (GameObject* fx = world().Instantiate("labUpgrade", kPile, 0)) world().Destroy(fx, kUpgradeEffectLife);
  AddCoin("bet0");
  ClassTool::Se(28);
}

}  // namespace halvion
