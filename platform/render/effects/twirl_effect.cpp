/*
 * Runs effects::Twirl over the camera's rectangle with the current fields; scratch_ keeps the
 * rotation table between passes.
 */
#include "platform/render/effects/twirl_effect.h"

#include "platform/render/camera.h"

namespace halvion {

void TwirlEffect::Apply(SDL_Surface* frame, const Camera& cam) {
  effects::Twirl(frame, cam.frameRect(), effects::TwirlSettings{center, angle, radius}, scratch_);
}

}  // namespace halvion
