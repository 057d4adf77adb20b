/*
 * Hands the named pictures to the fade camera, starts an uncovering and destroys this component
 * from the fade's callback.
 */
#include "ui/fade_camea_called.h"

#include "platform/render/sprite_sheets.h"
#include "platform/render/texture.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "ui/fade_camera.h"

namespace halvion {

void FadeCameaCalled::Start() {
  FadeCamera* fader = FadeCamera::Instance();
  if (!fader) return;
  // A picture that does not load is not passed on, so the camera keeps its own.
  if (!texture.empty() && (cover_ = Sprites::LoadTexture(texture))) fader->UpdateTexture(cover_);
  if (!maskTexture.empty() && (mask_ = Sprites::LoadTexture(maskTexture))) fader->UpdateMaskTexture(mask_);
  // The component may be gone before the fade ends, so the callback holds a Ref and checks it.
  Ref<FadeCameaCalled> self(this);
  fader->FadeIn(fadeoutTime, [self] {
    if (FadeCameaCalled* me = self.get()) me->world().Destroy(me);
  });
}

void FadeCameaCalled::OnDestroy() {
  cover_.reset();
  mask_.reset();
}

}  // namespace halvion
