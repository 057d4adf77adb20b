#include "platform/render/effects/blur_effect.h"

#include "platform/render/camera.h"

namespace halvion {

void BlurEffect::Apply(SDL_Surface* frame, const Camera& cam) {
  effects::DownsampledBlur(frame, cam.frameRect(), downsample, radius, iterations, scratch_);
}

}  // namespace halvion
