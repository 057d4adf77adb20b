#include "battle/hud/damege_view.h"

#include <cmath>
#include <string>

#include "platform/random.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

void damegeView::Start() {
  Ref<damegeView> self = this;
  Tween::ScaleTo(gameObject(), Axes{.y = 0.0f},
                 {.time = 0.9f, .easetype = EaseType::easeInBack, .onComplete = [self] {
                    if (damegeView* v = self.get()) v->CompleteHandler("Complete");
                  }});
}

void damegeView::SetDamage(int d) {
  Vector3 p = transform().position();
  transform().SetPosition({p.x, p.y, -10});
  if (auto* text = GetComponent<TextMesh>()) {
    text->text = std::to_string(d);
    text->color = Color(Random::Range(0.4f, 1.0f), 0.1f, 0.2f, 1);
    Outline(*text);
  }
}

void damegeView::SetText(const std::string& s) {
  Vector3 p = transform().position();
  transform().SetPosition({p.x, p.y, -10});
  if (auto* text = GetComponent<TextMesh>()) {
    text->text = s;
    Outline(*text);
  }
}

void damegeView::Outline(const TextMesh& number) {
  if (outline_.empty()) {
    // Eight copies a step out in each direction, drawn just beneath the number.
    for (int i = 0; i < 8; ++i) {
      float a = static_cast<float>(i) * 0.7853982f;
      GameObject* o = world().CreateGameObject("outline", &transform());
      if (!o) return;
      o->SetLayer(gameObject().layer());
      o->transform().localPosition = {std::cos(a) * kOutlineWidth, std::sin(a) * kOutlineWidth, 0};
      auto* t = o->AddComponent<TextMesh>();
      t->fontSize = number.fontSize;
      t->characterSize = number.characterSize;
      t->anchor = number.anchor;
      t->alignment = number.alignment;
      t->sortingLayerName = number.sortingLayerName;
      t->sortingOrder = number.sortingOrder - 1;
      t->color = kOutline;
      outline_.push_back(t);
    }
  }
  for (const Ref<TextMesh>& r : outline_)
    if (TextMesh* t = r.get()) t->text = number.text;
}

void damegeView::CompleteHandler(const char* message) { world().Destroy(&gameObject()); }

}  // namespace halvion
