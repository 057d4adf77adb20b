#pragma once
// Keeps the whole 960 × 544 layout on screen: on a screen narrower than 960:544 (a 4:3 tablet)
// the scene's cameras show more height, so the layout's 9.6 world units of width always fit.
// Wider screens keep the 5.44 units of height and show more sky at the sides. It also keeps the
// button layer's scale (the title's Setup) up to date with the screen, and grows the sky
// ("backImage") so it covers the whole view, as on a phone held upright. The scene's own
// sprite buttons get a touch area of at least a fingertip (ClassTool::kMinTouchPixels).
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/screen_scale.h"

namespace halvion {

class GameObject;
class SButton;

class screenFit : public Component {
 public:
  void Start() override;
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  void FitTouch(float pixelsPerUnit);
  Ref<GameObject> back_;
  Vector3 authoredScale_{1, 1, 1};
  struct SceneButton {
    Ref<SButton> button;
    float authoredAddSize = 0;
  };
  std::vector<SceneButton> buttons_;
};

}  // namespace halvion
