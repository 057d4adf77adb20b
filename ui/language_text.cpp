/*
 * Rewrites the text only when the system language differs from the one last applied.
 */
#include "ui/language_text.h"

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/system/system.h"

namespace halvion {

void LanguageText::Apply() {
  const int japanese = System::IsJapanese() ? 1 : 0;
  if (japanese == shown_) return;
  TextMesh* text = gameObject().GetComponent<TextMesh>();
  // shown_ stays unchanged here, so the next LateUpdate tries again.
  if (!text) return;
  text->text = japanese ? ja : en;
  shown_ = japanese;
}

}  // namespace halvion
