#pragma once
// Showcase: runs a masked fade over and over on the scene's clock. Each round rests bare,
// covers (cutoff 1 → −1), holds covered and uncovers (−1 → 1), with the next of `masks`.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class MaskedFade;
class Texture;

class FadeLoop : public Component {
 public:
  float restTime = 1.6f;
  float coverTime = 1;
  float holdTime = 0.4f;
  float uncoverTime = 1;
  // Pictures under content/sprites/ used as "_MaskTex", one per round in turn; none keeps the
  // fade's own mask. Missing pictures are skipped.
  std::vector<std::string> masks;
  // The fade to drive; the one on this object when unset.
  Ref<MaskedFade> fade;

  void Start() override;
  void Update() override;

  // The cutoff at `seconds` into a round.
  float CutoffAt(double seconds) const;
  int round() const { return round_; }

 private:
  std::vector<std::shared_ptr<Texture>> textures_;
  double startTime_ = 0;
  int round_ = -1;
};

}  // namespace halvion
