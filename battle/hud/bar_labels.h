#pragma once
// Names what the bars and figures are: "LIFE" and "AP" before the two bars, their figures
// after them as value/most ("120/200") for the craft the bars show, and "GUARD" / "EVADE"
// over the two stance ratings. On the director's object.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class TextMesh;

class barLabels : public Component {
 public:
  void LateUpdate() override;

  // What the labels show now (for the dump).
  std::string lifeLabel, apLabel, guard, evade;
  std::string life, ap;  // the figures

 private:
  bool made_ = false;
  Ref<TextMesh> life_, ap_, lifeLabel_, apLabel_, guardLabel_, evadeLabel_;
  Ref<TextMesh> guardNumber_, evadeNumber_;
};

}  // namespace halvion
