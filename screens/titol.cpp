#include "screens/titol.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/links.h"
#include "platform/system/system.h"
#include "screens/screen_fit.h"
#include "screens/screen_kit.h"
#include "screens/settings_panel.h"
#include "state/global_param.h"
#include "ui/class_tool_buttons.h"
#include "ui/class_tool_scene.h"
#include "ui/class_tool_sound.h"
#include "ui/sound_manager.h"

namespace halvion {

namespace {
// Layout pixels between a corner button and the window's edges.
constexpr float kCornerInset = 10;
}  // namespace

void titol::ScaleButtons() {
  // The button camera shows FittedOrthographicSize × 2 units of height.
  const int h = std::max(Screen::height(), 1);
  ClassTool::AspX = ClassTool::AspY =
      static_cast<float>(h) / (2 * FittedOrthographicSize(Screen::width(), h));
}

void titol::Setup() {
  ScaleButtons();
  Screen::SetResolution(Screen::width(), Screen::height(), Screen::fullScreen());
}

void titol::Start() {
  StartCoroutine(StartUp());
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();  // the record is open from the first frame (the start-up routine reads it again)
  Log::Info("title: record open, " + std::to_string(record->score) + " gold");
  record->width = Screen::width();
  Setup();
}

Routine titol::StartUp() {
  co_await Wait{0.1f};
  if (World::Current()->FindObjectOfType<SoundManager>(true))
    if (SoundManager* sound = SoundManager::Instance()) {
      sound->StopBGM();
      sound->PlayBGM(3);
    }
  co_await Wait{0.6f};
  uiFlag = true;
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  if (GameObject* panel = onegai.get(); panel && record->first == 1) panel->SetActive(false);
}

void titol::Update() {
  settingsPanel* settings = world().FindObjectOfType<settingsPanel>();
  // A first-timer's hint steps aside while the settings panel is open.
  if (GameObject* hint = onegai.get(); hint && uiFlag && GlobalParam::GetInstance()->first != 1)
    hint->SetActive(!(settings && settings->open()));
  if (Input::GetKeyDown("escape") && settings && settings->open()) {
    settings->Close();  // back closes the panel first
    return;
  }
  if (Input::GetKeyDown("escape")) {
    ClassTool::Se(5);
    System::Quit();
    return;
  }
  std::vector<std::string> pads = Input::GetJoystickNames();
  if (!pads.empty() && !pads.front().empty()) {
    GlobalParam::GetInstance()->padMode = true;
    ClassTool::padMode = true;
  }
  ClassTool::UpdateButton();
  if (!uiFlag) return;
  if (settings && settings->open()) return;  // the panel draws its own buttons

  const float W = ClassTool::LayoutWidth();
  const float H = ClassTool::LayoutHeight();
  auto push = screens::Picture(PushTexture);
  bool start = screens::MainButton(W / 2, 3 * H / 4, push);
  // The keys work only while the start button can be pressed.
  bool keyed = !ClassTool::FadeFlag && ClassTool::MessageFlag <= 0 &&
               (Input::GetKeyDown("space") || Input::GetKeyDown(ClassTool::Ok) ||
                Input::GetKeyDown(ClassTool::Cancel));
  selfPlayTime += Time::deltaTime();
  bool selfPress = screens::selfPlay() && selfPlayTime > screens::kSelfPlayDelay && !ClassTool::FadeFlag;
  if (start || keyed || selfPress) {
    PressStart();
    ClassTool::ButtonEffect(W / 2, 3 * H / 4);
    return;
  }
  if (auto chat = screens::Picture(ChatTexture)) {
    // The top-right corner, as far in as the gear is at the top left.
    const float size = static_cast<float>(chat->rect.w);
    const float x = W - kCornerInset - size, y = kCornerInset;
    if (ClassTool::Button(x, y, size, size, chat)) {
      ClassTool::ButtonEffect(x + size / 2, y + size / 2);
      OpenCommunity();
    }
  }
  if (auto web = screens::Picture(WebTexture))
    if (screens::SideButton(W / 2 + W / 4, 3 * H / 4, 55, web, KeyCode::JoystickButton3,
                            std::string("CORVANE GAME"), std::nullopt)) {
      ClassTool::ButtonEffect(W / 4 + W / 2, 3 * H / 4);
      System::OpenURL(Links::Get(Links::kPromotionPage));
    }
  if (auto gear = screens::Picture(GearTexture); gear && settings)
    if (ClassTool::Button(kCornerInset, kCornerInset, 55, 55, gear)) {
      ClassTool::ButtonEffect(kCornerInset + 27, kCornerInset + 27);
      settings->Open();
    }
}

void titol::PressStart() {
  GlobalParam* record = GlobalParam::GetInstance();
  if (Input::GetKey(ClassTool::Ok) || Input::GetKey(ClassTool::Cancel) || Input::GetKey("space")) {
    record->padMode = true;
    ClassTool::padMode = true;
  }
  if (Input::GetKey(ClassTool::Cancel)) {
    // The player confirms with the other button: swap them for the rest of the run.
    ClassTool::Ok = KeyCode::JoystickButton1;
    ClassTool::Cancel = KeyCode::JoystickButton0;
  }
  ClassTool::LoadLevel("Laboratory");
}

void titol::OpenCommunity() {
  // No app launching on this platform: the community's web page in the browser.
  System::OpenURL(Links::Get(Links::kCommunityWebPage));
}

}  // namespace halvion
