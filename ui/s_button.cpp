/*
 * Turns touches, the mouse, keys and a cursor's request into one press state per button. There is
 * no Update here: a reader such as Push or OnePush runs UpdateCheck, which keeps the previous
 * state, samples the devices through Pointer and Press, and then works out the edges from the
 * difference. A button that nobody reads therefore never reacts. The other methods change its
 * look, caption and key hint, and they accept a missing sprite renderer or hint.
 */
#include "ui/s_button.h"

#include <algorithm>

#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "ui/button_state.h"
#include "ui/class_tool_sprites.h"
#include "ui/ui_camera.h"

namespace halvion {
namespace {
// A disabled button that keeps its size: dark and half see-through, plainly out of use.
constexpr Color kDimmed{0.35f, 0.35f, 0.35f, 0.6f};

// The hint's template name for a key: its code name, with "x" for an Xbox pad.
std::string HintName(KeyCode key) {
  // The suffix depends on the first pad only: a key named "Z" gives "Zx" when that pad's name
  // contains "XBOX", else "Z".
  std::string name = KeyCodeName(key);
  std::vector<std::string> pads = Input::GetJoystickNames();
  if (!pads.empty() && pads[0].find("XBOX") != std::string::npos) name += "x";
  return name;
}

// The hint's badge and letter together.
void SetRenderers(GameObject* object, bool enabled) {
  if (!object) return;
  for (Renderable* r : object->GetComponentsInChildren<Renderable>(true)) r->SetEnabled(enabled);
}

void ColourRenderers(GameObject* object, Color c) {
  if (!object) return;
  for (SpriteRenderer* r : object->GetComponentsInChildren<SpriteRenderer>(true)) r->color = c;
  // Letters keep their own alpha and take only the red, green and blue, while the sprites above
  // take the whole colour.
  for (TextMesh* t : object->GetComponentsInChildren<TextMesh>(true)) t->color = {c.r, c.g, c.b, t->color.a};
}

}  // namespace

// The hint is made here only if a key is already set; otherwise a later SetPadMode(true) can still
// add it. A picture handed over before the renderer was known is applied at the end.
void SButton::Awake() {
  lostLock = false;
  enable = true;
  unlock = true;
  fastlock = true;
  SetPadMode(ClassTool::padMode);
  sr = GetComponent<SpriteRenderer>();
  camera = CameraDrawing(gameObject().layer());
  if (sprite && sr) sr->sprite = sprite;
}

Camera* SButton::ViewCamera() {
  // Looked up again whenever the reference is empty, so a button outlives the camera it first
  // found.
  if (!camera) camera = CameraDrawing(gameObject().layer());
  return camera.get();
}

bool SButton::Push() {
  UpdateCheck();
  return push;
}

// Calling this after Push in the same frame misses the press: Push's check has already set push,
// so the second check finds previousPush true and leaves onepush false.
bool SButton::OnePush() {
  UpdateCheck();
  return onepush;
}

bool SButton::RePush() {
  UpdateCheck();
  return repush;
}

bool SButton::OneReceive() {
  UpdateCheck();
  return onereceive;
}

void SButton::Size(float value) {
  // The value is kept as well as applied, because UpdateCheck restores the scale from it at the
  // start of each press.
  size = value;
  transform().localScale = {value, value, value};
}

void SButton::SetPadMode(bool value) {
  // An existing hint ends the call, so repeated calls never add a second one. False does not
  // remove a hint.
  if (!value || key == KeyCode::None || keyInfo) return;
  Resources* content = world().resources();
  if (!content) return;
  std::string name;
  // key is tried before key2, and the first one that has a template wins; with neither, the button
  // goes without a hint.
  for (KeyCode k : {key, key2}) {
    if (k == KeyCode::None) continue;
    std::string candidate = HintName(k);
    if (content->HasTemplate(candidate)) {
      name = candidate;
      break;
    }
  }
  if (name.empty()) return;
  GameObject* hint = world().Instantiate(name, transform().position() + kHintOffset);
  if (!hint) return;
  // A child of its button: it keeps beside it wherever a layout moves or grows the button.
  hint->transform().SetParent(&transform(), false);
  hint->transform().localPosition = kHintOffset;
  keyInfo = hint;
}

void SButton::SetText(const std::optional<std::string>& value) {
  // Only an absent value is ignored; an empty string goes on and blanks the caption.
  if (!value) return;
  if (!tm) {
    GameObject* caption = world().Instantiate("ButtonText", Vector3{});
    TextMesh* text = caption ? caption->GetComponentInChildren<TextMesh>(true) : nullptr;
    if (!text) return;
    tm = text;
    textInfo = caption;
    caption->transform().SetParent(&transform(), false);
    caption->transform().localPosition = {0, -0.56f, -10};
    // A dark rim under the caption keeps it readable on the button and on any background.
    // Eight copies, the diagonals too, so the rim has no gaps at the letters' corners.
    // At least kMinRimPixels wide on screen, so small captions (a phone held upright) keep it.
    const float rim = ClassTool::AspX > 0 ? std::max(kRim, kMinRimPixels / ClassTool::AspX) : kRim;
    // 0.7071 is about 1/√2, so the diagonal copies lie as far out as the straight ones: a rim of
    // 0.02 gives 0.01414 on each axis. With AspX at 40 the rim itself is 1.6 / 40 = 0.04; at 100
    // that would be 0.016, so kRim's 0.02 holds.
    const float k = rim * 0.7071f;
    for (Vector2 d : {Vector2{-rim, 0}, Vector2{rim, 0}, Vector2{0, -rim}, Vector2{0, rim}, Vector2{-k, -k},
                      Vector2{k, -k}, Vector2{-k, k}, Vector2{k, k}}) {
      GameObject* rim = world().CreateGameObject("CaptionRim", &caption->transform());
      rim->SetLayer(caption->layer());
      rim->transform().localPosition = {d.x, d.y, 1};
      auto* copy = rim->AddComponent<TextMesh>();
      copy->fontSize = text->fontSize;
      copy->characterSize = text->characterSize;
      copy->anchor = text->anchor;
      copy->alignment = text->alignment;
      copy->sortingLayerName = text->sortingLayerName;
      // One order below the caption in the same sorting layer, so the rim never covers the
      // letters. The copies get their text after the loop, together with the caption.
      copy->sortingOrder = text->sortingOrder - 1;
      rims_.push_back(copy);
    }
    // Shown at once: the button can be pressed from its first frame, also while time is stopped.
    ValueChange(1);
  }
  tm->text = *value;
  for (const Ref<TextMesh>& rim : rims_)
    if (TextMesh* r = rim.get()) r->text = *value;
}

// The white caption and its black rim share one alpha, so they fade together.
void SButton::ValueChange(float value) {
  if (tm) tm->color = {1, 1, 1, value};
  for (const Ref<TextMesh>& rim : rims_)
    if (TextMesh* r = rim.get()) r->color = {0, 0, 0, value};
}

void SButton::SetSpriteImage(std::shared_ptr<const Sprite> image) {
  // Until Awake has found the renderer the picture waits in sprite, which Awake then applies.
  if (sr)
    sr->sprite = std::move(image);
  else
    sprite = std::move(image);
}

void SButton::SetImage(const std::string& name) {
  if (sr) sr->sprite = ClassTool::Load("ui", name);
}

void SButton::SetButtonColor(Color c) {
  if (sr) sr->color = c;
}

void SButton::SetUnlock(bool value) {
  unlock = value;
  float v = value ? 1.0f : 0.5f;
  if (sr) sr->color = {v, v, v, 1};
  ColourRenderers(keyInfo.get(), {v, v, v, 1});
}

void SButton::SetVisible(bool value) {
  if (sr) sr->SetEnabled(value);
  SetRenderers(keyInfo.get(), value);
}

void SButton::SetEnable(bool value) {
  if (!sr) {
    push = false;
    return;
  }
  if (value) {
    ShowLook(offButton);
    Tween::ScaleTo(gameObject(), Axes{.x = 1, .y = 1}, {.time = 0.1f, .easetype = EaseType::easeInOutBounce});
  } else {
    ShowLook(enButton);
    if (squash)
      Tween::ScaleTo(gameObject(), Axes{.x = 0.7f, .y = 0.1f},
                     {.time = 0.6f, .easetype = EaseType::easeInOutBounce});
    else
      sr->color = kDimmed;
  }
  enable = value;
  // Either way the running press is dropped: with flagPush cleared, a pointer must hit the
  // rectangle again before repush can come back.
  push = false;
  onereceive = false;
  flagPush = false;
}

void SButton::Lost() {
  lostLock = true;
  if (GameObject* hint = keyInfo.get()) world().Destroy(hint);
  world().Destroy(&gameObject(), 0.3f);
}

void SButton::ShowLook(const std::string& name) {
  if (!name.empty() && sr) sr->sprite = ClassTool::Load("ui", name);
}

// Leaves flagPush alone, so a key press never leads to repush or onereceive; those belong to
// pointers.
void SButton::Press() {
  ShowLook(onButton);
  push = true;
}

bool SButton::Pointer(Vector2 screen, bool previousRepush) {
  // A point exactly on the middle passes for both halves: on a 960 wide screen, x = 480 may press
  // a Left and a Right button.
  int half = Screen::width() / 2;
  if (Range == ButtonRange::Left && screen.x > half) return false;
  if (Range == ButtonRange::Right && screen.x < half) return false;
  Camera* cam = ViewCamera();
  SpriteRenderer* r = sr.get();
  if (cam && r) {
    Vector3 point = cam->ScreenToWorldPoint({screen.x, screen.y, 10});
    Vector3 extent = r->bounds().size();
    // addSize is shared between opposite sides. A 1.0 by 0.5 sprite at (2, 1) with addSize 0.2
    // gets a 1.2 by 0.7 rectangle from (1.4, 0.65) to (2.6, 1.35).
    float width = extent.x + addSize, height = extent.y + addSize;
    Vector3 at = transform().position();
    pm = {at.x - width / 2, at.y - height / 2, width, height};
    toPos = screen;
    if (!pm.Contains({point.x, point.y})) {
      // Any examined pointer outside sets the lock, even while another finger is on the button. A
      // Range avoids this for fingers on the other half, since they return before this test.
      sridLock = true;
    } else if (!fastlock && !sridLock) {
      flagPush = true;
      // Written only when the hold begins, so fromPos stays the starting point while toPos follows
      // the pointer.
      if (!previousRepush) fromPos = screen;
      Press();
    }
  }
  // flagPush outlasts a slide off the button: push goes false, but repush stays true until the
  // pointer is lifted, and only then does onereceive follow.
  if (flagPush) repush = true;
  return true;
}

void SButton::UpdateCheck() {
  if (lostLock) return;
  if (!unlock) {
    onepush = false;
    repush = false;
    return;
  }
  // Both must be copied before the flags are cleared, as the edges below are the difference
  // between these and the new values.
  const bool previousPush = push;
  const bool previousRepush = repush;
  push = false;
  repush = false;

  SpriteRenderer* r = sr.get();
  const bool shown = r && r->enabled() && enable;
  SetRenderers(keyInfo.get(), shown);

  if (shown) {
    const int touches = Input::touchCount();
    if (touches == 0) {
      sridLock = false;
      fastlock = false;
    } else {
      bool examined = false;
      // The |= makes sure Pointer runs for each touch; a short-circuiting || would stop at the
      // first one examined. If the half-screen rule skips them all, the locks open as if no finger
      // were down.
      for (int i = 0; i < touches; ++i) examined |= Pointer(Input::GetTouch(i).position, previousRepush);
      if (!examined) {
        sridLock = false;
        fastlock = false;
      }
    }
    if (!Input::GetMouseButton(0)) {
      sridLock = false;
      fastlock = false;
    } else if (touches == 0) {
      Vector3 mouse = Input::mousePosition();
      Pointer({mouse.x, mouse.y}, previousRepush);
    }
    const bool held =
        (key != KeyCode::None && Input::GetKey(key)) || (key2 != KeyCode::None && Input::GetKey(key2));
    if (!held)
      OneStop = false;
    else if (!OneStop)
      Press();
  }

  // Taken after the devices and outside the shown test. It lasts one check: onepush is true now,
  // and the next check finds push false again unless something else presses.
  if (nextPush) {
    push = true;
    nextPush = false;
  }

  onereceive = false;
  if (previousRepush && !repush) {
    flagPush = false;
    onereceive = true;
  }

  if (previousPush && !push) ShowLook(offButton);

  onepush = false;
  if (!previousPush) {
    if (!push) {
      pushTime = 0;
      return;
    }
    // Back to full size first, so the bounce does not build on a scale that an earlier tween left
    // behind.
    transform().localScale = {size, size, size};
    Tween::ScaleFrom(gameObject(), Axes{.x = 0.8f, .y = 1.31f},
                     {.time = 0.2f, .easetype = EaseType::easeInOutBounce});
    onepush = true;
  }

  // The first check of a press already adds its frame: at 0.02 s a frame, three checks give 0.06.
  // A slide lock sets the time back to zero even while a key holds push.
  if (!push || sridLock)
    pushTime = 0;
  else
    pushTime += world().time().deltaTime;
}

}  // namespace halvion
