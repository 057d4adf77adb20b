#pragma once
// Messages of one moment take places of their own: a new hit or stance message ("GUARD",
// "BACK ATTACK x3", "CAPTURED!", ...) that would cover a message still showing, or a turn
// banner, moves up the screen a line at a time until it is clear. It keeps that shift while
// its own tweens move it, and moves on up if it runs into an older one. On the director's object.
#include <vector>

#include "battle/hud/hud_rules.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class Camera;
class GameObject;
class TextMesh;

class messageStack : public Component {
 public:
  static constexpr float kGap = 0.06f;  // interface units between stacked messages

  void LateUpdate() override;

  // A message shown this frame: its text and its box, in interface units from the screen's middle.
  struct Shown {
    std::string text;
    hud::Box box;
    bool banner = false;
  };
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  struct Placed {
    Ref<GameObject> object;
    Vector3 shift;    // world units added to where its tweens put it
    Vector3 written;  // where it stood after the last shift
  };
  std::vector<Placed> placed_;
  std::vector<Shown> shown_;
};

}  // namespace halvion
