#pragma once
// A floating text (damage numbers, gold gained): the creator sets the text for one language or
// the other, colours it and lets it drift up or down.
#include <string>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class TextMesh;

class TextPop : public Component {
 public:
  Ref<TextMesh> tm;

  // Shown only on a Japanese system.
  void SetTextJp(const std::string& text);
  // Shown only on a non-Japanese system.
  void SetText(const std::string& text);
  void SetColor(float r, float g, float b, float a);
  // Drifts one unit up or down over 0.7 s.
  void MoveUp();
  void MoveDown();
  void CompleteHandler() {}

  void Awake() override;

 private:
  void Drift(float by);
};

}  // namespace halvion
