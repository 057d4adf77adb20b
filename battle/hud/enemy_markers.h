#pragma once
// Enemies the player can read at a glance: every enemy keeps its life bar over it (shown
// while it is seen, as its body is), and an arrow at the screen's edge points toward each
// seen enemy out of view. On the director's object.
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class Camera;
class GameObject;
class SpriteRenderer;

class enemyMarkers : public Component {
 public:
  static constexpr float kMargin = 0.28f;  // world units the arrow's centre keeps from the edge

  void LateUpdate() override;

  // The arrows shown this frame, in interface world units, with their headings (degrees).
  struct Arrow {
    Vector2 position;
    float heading = 0;
  };
  const std::vector<Arrow>& arrows() const { return shown_; }
  // The arrow pictures made so far; those past the shown arrows are hidden.
  const std::vector<Ref<SpriteRenderer>>& pictures() const { return pool_; }

 private:
  SpriteRenderer* ArrowAt(size_t i);
  std::vector<Ref<SpriteRenderer>> pool_;
  std::vector<Arrow> shown_;
};

}  // namespace halvion
