#include "ui/message_box.h"

#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "ui/button_state.h"
#include "ui/class_tool_sound.h"
#include "ui/stage_select_mode.h"
#include "ui/ui_camera.h"

namespace halvion {
namespace {

// The lock the box keeps on the ordinary buttons: long when a text arrives, a little over a
// frame while it shows.
constexpr float kLockOnText = 10;
constexpr float kLockWhileShown = 0.6f;
// Seconds before presses count.
constexpr float kHoldOff = 1;
// The screen the pointer positions were laid out on.
constexpr int kReferenceWidth = 853;
constexpr int kReferenceHeight = 480;

std::string WithLineBreaks(std::string text) {
  for (size_t at = text.find("[r]"); at != std::string::npos; at = text.find("[r]", at + 1))
    text.replace(at, 3, "\n");
  return text;
}

// The confirm keys of the screen buttons, the pad's Ok and Cancel, or a tap.
bool PressedNow() {
  for (KeyCode k : {ClassTool::Ok, ClassTool::Cancel, KeyCode::Return, KeyCode::Space, KeyCode::Z})
    if (Input::GetKeyDown(k)) return true;
  return Input::GetMouseButton(0);
}

}  // namespace

void messageBox::Awake() { m = FindDirector(); }

void messageBox::Start() {
  ClassTool::Se(40);
  SetRenderers(false);
  if (System::IsJapanese() && !MessageList.empty())
    SetMessage(MessageList[0]);
  else if (!EnMessageList.empty())
    SetEnMessage(EnMessageList[0]);
  PageObject(0);
  if (keyLock > kHoldOff && PressedNow()) pushLock = true;
}

void messageBox::Update() {
  if (InStageSelect(m.get())) return;
  SetRenderers(true);
  if (ViewFlag) ClassTool::MessageFlag = kLockWhileShown;
  if (Mode) return;
  if (keyLock > kHoldOff && PressedNow()) {
    push = true;
    Time::SetTimeScale(1);
  } else {
    if (push && !pushLock) NextMessage();
    pushLock = false;
  }
  // A stopped clock still lets the hold-off run out: a tenth of a second per frame.
  keyLock += Time::timeScale() == 0 ? 0.1f : Time::deltaTime();
}

void messageBox::SetMessage(const std::string& text) {
  if (System::IsJapanese()) Show(text);
}

void messageBox::SetEnMessage(const std::string& text) {
  if (!System::IsJapanese()) Show(text);
}

void messageBox::Show(const std::string& text) {
  push = false;
  ViewFlag = true;
  ClassTool::MessageFlag = kLockOnText;
  if (transform().childCount() == 0) return;
  if (auto* mesh = transform().GetChild(0)->gameObject().GetComponent<TextMesh>())
    mesh->text = WithLineBreaks(text);
}

std::string messageBox::shownText() const {
  if (transform().childCount() == 0) return {};
  auto* mesh = transform().GetChild(0)->gameObject().GetComponent<TextMesh>();
  return mesh ? mesh->text : std::string();
}

void messageBox::NextMessage() {
  ClassTool::Se(26);
  if (GameObject* pointer = oldObj.get()) world().Destroy(pointer);
  ++count;
  if (count >= static_cast<int>(MessageList.size())) {
    gameObject().SetActive(false);
    ViewFlag = false;
    ClassTool::MessageFlag = 0;
    return;
  }
  push = false;
  const size_t page = static_cast<size_t>(count);
  if (System::IsJapanese())
    SetMessage(MessageList[page]);
  else if (page < EnMessageList.size())
    SetEnMessage(EnMessageList[page]);
  // Otherwise the English page before stays on screen.
  PageObject(page);
}

void messageBox::PageObject(size_t page) {
  // One entry per page in each list; a page the lists do not reach has no pointer.
  if (page < ObjList.size() && page < XList.size() && page < YList.size())
    SetObj(ObjList[page], XList[page], YList[page]);
}

void messageBox::SetObj(const std::string& obj, int x, int y) {
  if (obj.empty()) return;
  Resources* content = world().resources();
  if (!content || !content->HasTemplate(obj)) return;
  Camera* view = CameraDrawing(gameObject().layer());
  if (!view) return;
  const Vector3 screen{static_cast<float>(x * Screen::width() / kReferenceWidth),
                       static_cast<float>(y * Screen::height() / kReferenceHeight), 10};
  oldObj = world().Instantiate(obj, view->ScreenToWorldPoint(screen), 0);
}

void messageBox::SetRenderers(bool enabled) {
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(enabled);
}

}  // namespace halvion
