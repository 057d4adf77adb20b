#pragma once
// The finger guide: a pointing finger, an arrow or a highlight that plays one of eighteen
// canned entrance or idle animations chosen by `pattern`, glides toward `goPos` when one is
// set, and, when it has a sprite renderer, reports taps on itself (`Push`, `OnePush`).
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {
class Camera;
class SpriteRenderer;

class yubi : public Component {
 public:
  // The animations by number; any other number plays nothing.
  static constexpr int kPatterns = 18;

  int pattern = 0;       // animation number, 0..17
  bool Push = false;     // held inside this frame
  bool OnePush = false;  // became held this frame; users may clear it
  Ref<SpriteRenderer> sr;
  Ref<Camera> camera;     // the scene's "Camera"
  Vector3 goPos{};        // glide target; (0, 0, 0) means none
  bool sridLock = false;  // the press began outside: ignored until released
  int delay = 0;          // seconds before the slide-in patterns start

  void Awake() override;
  void Start() override;
  void Update() override;

  // Sets the sprite's colour to (alpha, alpha, alpha, alpha).
  void SetValue(float alpha);
  // Removes the guide (the end of the fly-out patterns).
  void CompleteHandler();

 private:
  void Play(int number);
};

}  // namespace halvion
