#pragma once
// Grain and flickering scan lines over what its camera drew (the player is hit).
#include <cstdint>

#include "platform/render/camera_effect.h"
#include "platform/render/effects/screen_noise.h"

namespace halvion {

class NoiseEffect : public CameraEffect {
 public:
  // 0..1, see effects::NoiseSettings.
  float grain = 0.3f;
  float scanlines = 0.2f;

  // Draws its seed from halvion::Random once, so the noise of a frame depends on the game's
  // seed and the frame number, not on how often the effect was shown.
  void Awake() override;
  void Apply(SDL_Surface* frame, const Camera& cam) override;

 private:
  uint64_t seed_ = 0;
};

}  // namespace halvion
