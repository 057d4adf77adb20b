/*
 * Applies screen noise with a seed drawn at Awake and varied by the frame number.
 */
#include "platform/render/effects/noise_effect.h"

#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace halvion {

void NoiseEffect::Awake() { seed_ = Random::NextBits(); }

void NoiseEffect::Apply(SDL_Surface* frame, const Camera& cam) {
  // Multiplying by an odd constant is one-to-one modulo 2^64, so different frame numbers give
  // different seeds.
  const uint64_t frameNumber = world().time().frameCount;
  effects::ScreenNoise(frame, cam.frameRect(), effects::NoiseSettings{grain, scanlines},
                       seed_ ^ (frameNumber * 0xD6E8FEB86659FD93ull));
}

}  // namespace halvion
