#pragma once
// Turn banners. The start / player-turn banner slides off over 2.1 s and then lets the units
// move (it clears the director's isstarted); the enemy-turn banner slides in over 1.1 s.
#include "platform/scene/component.h"

namespace halvion {

class bar : public Component {
 public:
  static constexpr float kShowTime = 2.1f;
  void Start() override;
  void Update() override;

 private:
  float startX_ = 0;
  float elapsed_ = 0;
};

class enemyTrun : public Component {
 public:
  static constexpr float kSlideTime = 1.1f;
  void Start() override;
  void Update() override;

 private:
  float startX_ = 0;
  float elapsed_ = 0;
};

}  // namespace halvion
