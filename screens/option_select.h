#pragma once
// The special move select: the hangar's carousel over the special moves, for the aircraft to fly
// or (wingFlag) for the wingman. Only unlocked moves can be equipped.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "screens/carousel_rules.h"

namespace halvion {
class SpriteRenderer;

class optionSelect : public Component {
 public:
  float space = 320;
  float bteen = 0;        // scene: offset of the start position
  float rowY = 0;         // scene: height of the carousel row, world units
  int stage = 0;          // the move in the middle
  carousel::State wheel;  // the carousel: Scroll, AddScroll and the touch state
  float selectAnm = 0;
  std::string StartTexture = "screens/equip";
  std::string BackTexture = "screens/back";

  // The entry being edited: the wingman's move or the flown aircraft's.
  int& EditedEntry() const;
  int moveCount() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Carousel();
  void Texts();
  void Scale(float factor, float time);
  std::vector<Ref<SpriteRenderer>> sr_;
  std::vector<float> baseScale_;
};

}  // namespace halvion
