#pragma once
// Placed in a scene that should open with a fade: at start it gives the fade camera its cover
// picture and mask (pictures under content/sprites/, when named) and uncovers the screen over
// fadeoutTime seconds, then removes itself.
//   {"type": "FadeCameaCalled", "fadeoutTime": 1, "texture": "masks/cover", "maskTexture": "masks/radial"}
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace halvion {

class Texture;

class FadeCameaCalled : public Component {
 public:
  float fadeoutTime = 1;
  std::string texture;      // cover picture, "" keeps the camera's
  std::string maskTexture;  // mask picture, "" keeps the camera's

  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Texture> cover_, mask_;
};

}  // namespace halvion
