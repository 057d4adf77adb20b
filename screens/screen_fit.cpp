#include "screens/screen_fit.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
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
  Fit();
}

void screenFit::Fit() {
  titol::ScaleButtons();  // also after a window resize, and in scenes opened directly
  const float size = FittedOrthographicSize(Screen::width(), Screen::height());
  for (Camera* c : world().FindObjectsOfType<Camera>())
    if (!c->gameObject().persistent()) c->orthographicSize = size;
  if (Screen::height() <= 0) return;
  FitTouch(static_cast<float>(Screen::height()) / (2 * size));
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

}  // namespace halvion
