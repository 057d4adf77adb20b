#include "screens/screen_fit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "screens/titol.h"
#include "ui/class_tool_buttons.h"
#include "ui/s_button.h"

namespace halvion {

void screenFit::Start() {
  if (GameObject* back = world().Find("backImage")) {
    back_ = back;
    authoredScale_ = back->transform().localScale;
  }
  // The scene's own buttons; the screen buttons made later grow their pictures themselves.
  for (SButton* b : world().FindObjectsOfType<SButton>(true)) buttons_.push_back({b, b->addSize});
  // The scene's own free texts: not a button's caption, not in a box of their own.
  for (TextMesh* t : world().FindObjectsOfType<TextMesh>(true)) {
    if (t->maxWidth > 0 || t->gameObject().GetComponentInParent<SButton>()) continue;
    texts_.push_back({t, t->transform().localScale});
  }
  Fit();
}

void screenFit::Fit() {
  titol::ScaleButtons();  // also after a window resize, and in scenes opened directly
  const float size = FittedOrthographicSize(Screen::width(), Screen::height());
  for (Camera* c : world().FindObjectsOfType<Camera>())
    if (!c->gameObject().persistent()) c->orthographicSize = size;
  if (Screen::height() <= 0) return;
  const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2 * size);
  FitTouch(pixelsPerUnit);
  FitTexts(pixelsPerUnit, 2 * size * static_cast<float>(Screen::width()) / Screen::height());
  GameObject* back = back_.get();
  SpriteRenderer* r = back ? back->GetComponent<SpriteRenderer>() : nullptr;
  if (!r || !r->sprite) return;
  // The authored scale where it already covers the view, larger where the view is taller.
  const float ppu = r->sprite->pixelsPerUnit > 0 ? r->sprite->pixelsPerUnit : 100;
  const float pictureW = static_cast<float>(r->sprite->rect.w) / ppu;
  const float pictureH = static_cast<float>(r->sprite->rect.h) / ppu;
  const float viewH = 2 * size, viewW = viewH * static_cast<float>(Screen::width()) / Screen::height();
  const float cover = pictureW > 0 && pictureH > 0 ? std::max(viewW / pictureW, viewH / pictureH) : 0;
  const float k = std::max(1.0f, cover / std::max(authoredScale_.x, authoredScale_.y));
  back->transform().localScale = {authoredScale_.x * k, authoredScale_.y * k, authoredScale_.z};
}

void screenFit::FitTouch(float pixelsPerUnit) {
  const float fingertip = ClassTool::kMinTouchPixels / pixelsPerUnit;  // world units
  for (SceneButton& entry : buttons_) {
    SButton* b = entry.button.get();
    SpriteRenderer* r = b ? b->sr.get() : nullptr;
    if (!r || !r->sprite) continue;
    const Vector2 size = r->sprite->size();
    const float side = std::min(size.x, size.y) + entry.authoredAddSize;
    b->addSize = entry.authoredAddSize + std::max(0.0f, fingertip - side);
  }
}

void screenFit::FitTexts(float pixelsPerUnit, float viewWidth) {
  constexpr float kSideMargin = 0.15f;  // world units kept clear at either side of the screen
  for (SceneText& entry : texts_) {
    TextMesh* t = entry.text.get();
    if (!t) continue;
    Transform& tr = t->transform();
    const Transform* parent = tr.parent();
    const float above = parent ? std::abs(parent->lossyScale().y) : 1;
    const float line =
        t->effectiveFontSize() * t->characterSize / 10 * std::abs(entry.authoredScale.y) * above;
    const float pixels = line * pixelsPerUnit;
    const float grow = pixels > 0 ? std::clamp(kMinTextPixels / pixels, 1.0f, kMaxTextGrowth) : 1;
    const Vector3 scale{entry.authoredScale.x * grow, entry.authoredScale.y * grow, entry.authoredScale.z};
    if (tr.localScale.x != scale.x || tr.localScale.y != scale.y) tr.localScale = scale;
    // A grown line no wider than the screen: drawn smaller rather than cut at its edges.
    const float across = std::abs(tr.lossyScale().x);
    t->maxWidth = grow > 1 && across > 0 ? (viewWidth - 2 * kSideMargin) / across : 0;
  }
}

}  // namespace halvion
