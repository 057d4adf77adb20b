#pragma once
// The floating damage number over a struck unit: it shows the running total and shrinks away
// in about 0.9 s (its spawner removes it after 3 s at the latest).
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class TextMesh;

class damegeView : public Component {
 public:
  void Start() override;
  // Puts the number in front of the battle, in a random warm red.
  void SetDamage(int d);
  void SetText(const std::string& s);
  void CompleteHandler(const char* message);

  // A dark edge all round the number, so it reads on a red craft or a red flash as on the sky.
  static constexpr Color kOutline{0.06f, 0.0f, 0.02f, 1};
  static constexpr float kOutlineWidth = 0.022f;  // world units, about 2 pixels
  const std::vector<Ref<TextMesh>>& outline() const { return outline_; }

 private:
  void Outline(const TextMesh& number);
  std::vector<Ref<TextMesh>> outline_;
};

}  // namespace halvion
