#pragma once
// Keeps the whole 960 × 544 layout on screen: on a screen narrower than 960:544 (a 4:3 tablet)
// the scene's cameras show more height, so the layout's 9.6 world units of width always fit.
// Wider screens keep the 5.44 units of height and show more sky at the sides. It also keeps the
// button layer's scale (the title's Setup) up to date with the screen, and grows the sky
// ("backImage") so it covers the whole view, as on a phone held upright. The scene's own
// sprite buttons get a touch area of at least a fingertip (ClassTool::kMinTouchPixels), and
// its free texts a line of at least kMinTextPixels (a phone held upright draws the layout at
// 0.4 of its size): a small line grows about its anchor, kept inside the screen's width. A text
// in a box of its own (one with a maxWidth) keeps its size, so it stays inside the box.
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "ui/screen_scale.h"

namespace halvion {

class GameObject;
class SButton;
class TextMesh;

class screenFit : public Component {
 public:
  // Screen pixels a line of a free text covers at least, and the most it grows to get there.
  static constexpr float kMinTextPixels = 14;
  static constexpr float kMaxTextGrowth = 2;

  void Start() override;
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
  void FitTouch(float pixelsPerUnit);
  void FitTexts(float pixelsPerUnit, float viewWidth);
  Ref<GameObject> back_;
  Vector3 authoredScale_{1, 1, 1};
  struct SceneButton {
    Ref<SButton> button;
    float authoredAddSize = 0;
  };
  std::vector<SceneButton> buttons_;
  struct SceneText {
    Ref<TextMesh> text;
    Vector3 authoredScale;
  };
  std::vector<SceneText> texts_;
};

}  // namespace halvion
