/*
 * Keeps one sprite button alive for each picture that screens ask for. Button finds or makes the
 * picture's entry in one shared list, places it and sets its losttime to zero; UpdateButton, run
 * before the requests, ages the entries and drops those left unasked. Layout pixels become world
 * positions through AspX and AspY, which FollowCamera takes from the camera. The lock is kept both
 * in a flag and on the ordinary buttons, and LockButton sets the two together.
 */
#include "ui/class_tool_buttons.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "ui/class_tool_sound.h"
#include "ui/s_button.h"
#include "ui/ui_camera.h"

namespace halvion::ClassTool {
namespace {

// The list outlives any world, so an entry can remain after its button has gone; check the
// reference before using it.
std::vector<LiveButton>& list() {
  static std::vector<LiveButton> buttons;
  return buttons;
}

// Layout pixels per world unit.
constexpr float kLayoutPixelsPerUnit = 100;

// The lock last put on the ordinary buttons.
bool unlocked = true;

// Seconds without a request after which a button is retired.
constexpr float kRetireAfter = 0.2f;

// Compares pointers, so two sprites with equal content are two buttons. The result points into the
// list and is good only until an entry is added or erased.
LiveButton* Find(const ButtonTexture& tx) {
  for (LiveButton& entry : list())
    if (entry.texture == tx) return &entry;
  return nullptr;
}

// The whole picture, centred, 100 pixels per unit whatever the sheet says, drawn `grown` times
// its size.
std::shared_ptr<Sprite> Centred(const ButtonTexture& tx, float grown) {
  // Works on a copy because the picture is const and also serves as the button's identity. Fewer
  // pixels per unit draw it larger: growth 1.2 gives about 83.3.
  auto centred = std::make_shared<Sprite>(*tx);
  centred->pivot = {0.5f, 0.5f};
  centred->pixelsPerUnit = kLayoutPixelsPerUnit / grown;
  return centred;
}

float Grown(const ButtonTexture& tx) {
  return TouchScale(static_cast<float>(std::min(tx->rect.w, tx->rect.h)));
}

// Where a picture asked for at (x1, y1) goes: grown about its centre, then kept inside the
// button frame.
Vector3 Placed(float x1, float y1, const ButtonTexture& tx, float grown) {
  const float w = static_cast<float>(tx->rect.w), h = static_cast<float>(tx->rect.h);
  // A picture at its own size is not clamped. With AspX at 50, a 60 × 60 picture covers 30 pixels,
  // so it grows 1.2 times to 72 and its corner moves 6 up and left.
  if (grown <= 1) return ButtonPos(x1, y1, w, h);
  const float gw = w * grown, gh = h * grown;
  // The inner max keeps the upper bound from falling below zero, which clamp does not allow, when
  // the grown picture is larger than the frame.
  const float x = std::clamp(x1 - (gw - w) / 2, 0.0f, std::max(0.0f, LayoutWidth() - gw));
  const float y = std::clamp(y1 - (gh - h) / 2, 0.0f, std::max(0.0f, LayoutHeight() - gh));
  return ButtonPos(x, y, gw, gh);
}

SButton* Create(World& world, float x1, float y1, const ButtonTexture& tx, KeyCode kc, bool dialogflag,
                KeyCode kc2, float grown) {
  GameObject* object = world.CreateGameObject("Button");
  int ui = Layers::NameToLayer("UI");
  if (ui >= 0) object->SetLayer(ui);
  object->transform().SetPosition(Placed(x1, y1, tx, grown));

  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sortingLayerName = "GUI";
  renderer->sprite = Centred(tx, grown);

  auto* button = object->AddComponent<SButton>();
  button->key = kc;
  button->key2 = kc2;
  button->SetPadMode(padMode);
  button->OneStop = true;
  button->dialogFlag = dialogflag;
  return button;
}

}  // namespace

void ResetButtonState() {
  ClearButton();
  // Set directly, since the list was just emptied and no button needs telling.
  unlocked = true;
  Ok = KeyCode::JoystickButton0;
  Cancel = KeyCode::JoystickButton1;
  FadeFlag = false;
  MessageFlag = 0;
  ButtonVisible = true;
  padMode = false;
  AspX = 100;
  AspY = 100;
}

const std::vector<LiveButton>& buttonList() { return list(); }

void FollowCamera() {
  const int ui = Layers::NameToLayer("UI");
  Camera* cam = ui >= 0 ? CameraDrawing(ui) : nullptr;
  // Without a usable camera or window the last scale stays; the size check also prevents a
  // division by zero. The comparison is negated so that NaN is refused too.
  if (!cam || !(cam->orthographicSize > 0) || Screen::height() <= 0) return;
  // A window 544 pixels high and an orthographicSize of 2.72 give 544 / 5.44 = 100.
  AspX = AspY = static_cast<float>(Screen::height()) / (2 * cam->orthographicSize);
}

void UpdateButton() {
  FollowCamera();
  World* world = World::Current();
  const float dt = world ? world->time().deltaTime : 0;
  auto& buttons = list();
  // The index advances only past an entry that stays, because erasing moves the next one into the
  // same slot.
  for (size_t i = 0; i < buttons.size();) {
    SButton* button = buttons[i].button.get();
    if (!button) {  // gone with its scene
      buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float v = button->Unlock() ? 1.0f : 0.5f;  // locked buttons stay grey
    // Opacity falls from 1 at losttime 0 through 0.5 at 0.1 s to 0 at 0.2 s. Time is added
    // afterwards, so a button asked for last frame is drawn in full.
    button->SetButtonColor({v, v, v, std::min(1.0f, (kRetireAfter - button->losttime) * 5)});
    if (button->losttime > kRetireAfter) {
      buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
      button->Lost();
      return;  // one retirement per frame
    }
    button->losttime += dt;
    ++i;
  }
}

bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx) {
  return Button(x1, y1, width, height, tx, KeyCode::None, false, std::nullopt, std::nullopt, KeyCode::None);
}

bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx, KeyCode kc,
            const Caption& text, const Caption& textEn) {
  return Button(x1, y1, width, height, tx, kc, false, text, textEn, KeyCode::None);
}

bool Button(float x1, float y1, float width, float height, const ButtonTexture& tx, KeyCode kc,
            bool dialogflag, const Caption& text, const Caption& textEn, KeyCode kc2) {
  World* world = World::Current();
  if (!world || !tx) return false;
  // Leaving before losttime is reset lets UpdateButton fade out a button that already exists.
  if (FadeFlag || (!ButtonVisible && !dialogflag)) return false;

  MessageFlag -= world->time().deltaTime;
  // The buttons are run over only when the lock changes; a new button takes it at creation.
  const bool unlock = MessageFlag <= 0;
  if (unlock != unlocked) LockButton(unlock);
  // With a dialog button live, ordinary ones are not renewed and fade away; without one they stay,
  // locked.
  if (MessageFlag > 0 && !dialogflag && isDialog()) return false;

  LiveButton* entry = Find(tx);
  if (entry && !entry->button) {  // its object went with a scene: make it again
    // The pointer difference is the entry's index. Erasing makes the pointer stale, hence the null
    // after it.
    list().erase(list().begin() + (entry - list().data()));
    entry = nullptr;
  }
  const float grown = Grown(tx);
  const Vector3 at = Placed(x1, y1, tx, grown);
  if (!entry) {
    // Adding may move the whole list, so the entry is fetched again from its end.
    list().push_back({tx, Create(*world, x1, y1, tx, kc, dialogflag, kc2, grown), at, grown});
    entry = &list().back();
    if (!dialogflag && entry->button) entry->button->SetUnlock(unlocked);
  }
  SButton* button = entry->button.get();
  // The window or the camera changed since it was placed (a resize, a scene fitting its camera).
  if ((at - entry->placedAt).magnitude() > 1e-4f) {
    button->transform().SetPosition(at);
    entry->placedAt = at;
  }
  if (std::fabs(grown - entry->grown) > 1e-4f) {
    if (SpriteRenderer* r = button->GetComponent<SpriteRenderer>()) r->sprite = Centred(tx, grown);
    entry->grown = grown;
  }

  // In Japanese an absent caption is passed on too; otherwise an absent English one leaves the
  // button's caption as it was.
  if (System::IsJapanese())
    button->SetText(text);
  else if (textEn)
    button->SetText(textEn);
  button->losttime = 0;
  return button->OnePush();
}

void ClearButton() {
  for (LiveButton& entry : list())
    if (SButton* button = entry.button.get()) button->Lost();
  list().clear();
}

// The flag is remembered so that an ordinary button made later starts with the same lock.
void LockButton(bool unlock) {
  unlocked = unlock;
  for (LiveButton& entry : list())
    if (SButton* button = entry.button.get(); button && !button->dialogFlag) button->SetUnlock(unlock);
}

bool isDialog() {
  return std::any_of(list().begin(), list().end(), [](const LiveButton& entry) {
    SButton* button = entry.button.get();
    return button && button->dialogFlag;
  });
}

float LayoutWidth() { return static_cast<float>(Screen::width()) * kLayoutPixelsPerUnit / AspX; }
float LayoutHeight() {
  const float full = static_cast<float>(Screen::height()) * kLayoutPixelsPerUnit / AspY;
  // A 600 × 1000 window at 100 pixels per unit is 600 wide but only 450 high in layout pixels.
  return std::min(full, LayoutWidth() * kTallestLayout);
}

float TouchScale(float side) {
  // A side of zero pixels yields 1 instead of a division by zero.
  const float pixels = side * AspX / kLayoutPixelsPerUnit;
  return pixels > 0 && pixels < kMinTouchPixels ? kMinTouchPixels / pixels : 1.0f;
}

Vector3 ButtonPos(float x1, float y1, float tx, float ty) {
  const float halfW = LayoutWidth() / 2, halfH = LayoutHeight() / 2;
  // In a 960 × 544 frame, a 110 × 110 button at (850, 414) has its centre at (4.25, -1.97).
  return {(tx * 0.5f + (x1 - halfW)) / kLayoutPixelsPerUnit, (halfH - y1 - ty * 0.5f) / kLayoutPixelsPerUnit,
          0};
}

void ButtonEffect(float x1, float y1, int se) {
  Se(se);
  World* world = World::Current();
  if (!world) return;
  // With a size of zero the given point is itself the centre.
  Vector3 at = ButtonPos(x1, y1, 0, 0);
  GameObject* ring = world->Instantiate("FlashRingFlame03", at, 0);
  if (ring) world->Destroy(ring, 3);
}

}  // namespace halvion::ClassTool
