#pragma once
// Small components that keep scene objects presentable: the stage or score text, turning an
// object to the camera, drawing it above the battle and fitting a backdrop to the view.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class BattleHost;
class Camera;
class ComponentRegistry;
class GameObject;

// The text of the scene object "Score": "Stage:" and the stage number while the director is in
// the stage select, else `scoreText`.
class score : public Component {
 public:
  static void Bind(ComponentRegistry& registry);
  Ref<BattleHost> m;  // the director on the scene object "main", when there is one
  int scoreText = 0;  // the value shown outside the stage select

  void Start() override;
  void LateUpdate() override;
  // What the text reads now.
  std::string Text() const;
};

// Turns its object to the main camera's heading every frame.
class BillBoard : public Component {
 public:
  void Update() override;
};

// Puts its object's renderer on the sorting layer "Message", above the battle.
class TopMost : public Component {
 public:
  void Start() override;
};

enum class ScaleType : int { Fit = 0, Box = 1 };

// Fits `targetQuad` to the camera's view in its first frame, then switches itself off. `Box`
// keeps the quad square, as large as the view's longer side; `Fit` stretches it to the view.
class AutoScaleQuad : public Component {
 public:
  static void Bind(ComponentRegistry& registry);
  Ref<GameObject> targetQuad;
  ScaleType scaleType = ScaleType::Box;
  bool scalableMask = false;  // also scale the quad's mask texture to the view's shape

  void Update() override;

  // The view is 1.3 times wider than the camera shows, so a turning camera keeps it covered.
  static constexpr float kWidthMargin = 1.3f;

 private:
  Camera* ViewCamera() const;
};

}  // namespace halvion
