/*
 * Forwards text and colour to a text mesh found in Awake and moves the object with a tween. The
 * system language decides which of the two text setters takes effect; without a mesh, neither
 * does.
 */
#include "ui/text_pop.h"

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/system/system.h"
#include "platform/tween/tween.h"

namespace halvion {

void TextPop::Awake() { tm = gameObject().GetComponentInChildren<TextMesh>(true); }

void TextPop::SetTextJp(const std::string& text) {
  if (System::IsJapanese() && tm) tm->text = text;
}

void TextPop::SetText(const std::string& text) {
  if (!System::IsJapanese() && tm) tm->text = text;
}

void TextPop::SetColor(float r, float g, float b, float a) {
  if (tm) tm->color = {r, g, b, a};
}

void TextPop::MoveUp() { Drift(1); }
void TextPop::MoveDown() { Drift(-1); }

// The target is fixed at the call: from y 2, MoveUp ends at 3.
void TextPop::Drift(float by) {
  Tween::MoveTo(gameObject(), Axes{.y = transform().position().y + by},
                {.time = 0.7f, .easetype = EaseType::easeOutCubic});
}

}  // namespace halvion
