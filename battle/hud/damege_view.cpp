/*
 * Shows a damage number, flattens it by tweening its height to zero, and destroys its object when
 * the tween completes.
 */
#include "battle/hud/damege_view.h"

#include <string>

#include "platform/random.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

void damegeView::Start() {
  // The callback holds a ref instead of a raw `this`, so its null check can skip a view that is
  // already gone.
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
  }
}

void damegeView::CompleteHandler(const char* message) { world().Destroy(&gameObject()); }

}  // namespace halvion
