/*
 * Runs a timed wipe by moving the material's cutoff between 1 (bare) and -1 (covered). FadeOut and
 * FadeIn both go through Begin, which stores direction, end time and callback and enables the
 * component. Update then writes the cutoff until the end time has passed, disables the component
 * and runs the callback.
 */
#include "ui/fade_camera.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

void FadeCamera::Awake() {
  // A rejected copy leaves with instance_ still false, which keeps its OnEnable and OnDisable away
  // from the camera.
  if (!CheckInstance()) return;
  instance_ = true;
  world().DontDestroyOnLoad(&gameObject());
  if (!targetRender) targetRender = GetComponent<MaskedFade>();
  if (MaskedFade* cover = targetRender.get()) material = cover->sharedMaterial();
  // At rest: bare, camera off, waiting for a fade.
  SetCover(false);
  // Switched off directly, because fadein starts out true and OnDisable then leaves the camera
  // alone.
  if (Camera* cam = OwnCamera()) cam->SetEnabled(false);
  SetEnabled(false);
}

const FadeCamera* FadeCamera::Kept(World& world) {
  const FadeCamera* kept = nullptr;
  for (const FadeCamera* f : world.FindObjectsOfType<FadeCamera>(true))
    if (f->gameObject().persistent()) kept = f;
  return kept;
}

Camera* FadeCamera::OwnCamera() const { return GetComponent<Camera>(); }

void FadeCamera::SetCover(bool on) {
  if (MaskedFade* cover = targetRender.get()) cover->SetEnabled(on);
}

bool FadeCamera::covered() const {
  MaskedFade* cover = targetRender.get();
  return cover && cover->enabled() && (!material || material->GetFloat(cutoff, 1) < 1);
}

void FadeCamera::OnEnable() {
  if (!instance_) return;
  if (Camera* cam = OwnCamera()) cam->SetEnabled(true);
}

void FadeCamera::OnDisable() {
  // After a covering the camera has to stay on, or the cover would no longer be drawn.
  if (!instance_ || fadein) return;
  if (Camera* cam = OwnCamera()) cam->SetEnabled(false);
}

void FadeCamera::FadeOut(float requestTime, std::function<void()> act) {
  Begin(true, requestTime, std::move(act));
}

void FadeCamera::FadeIn(float requestTime, std::function<void()> act) {
  Begin(false, requestTime, std::move(act));
}

// A fade still running is overwritten, and its callback is dropped without being run.
void FadeCamera::Begin(bool covering, float requestTime, std::function<void()> act) {
  fadein = covering;
  SetCover(true);
  action = std::move(act);
  time = requestTime;
  goalTime = world().time().unscaledTime + time;
  // Sets the starting end of the wipe at once, so the cutoff left by the last fade does not show.
  if (material) material->SetFloat(cutoff, covering ? 1.0f : -1.0f);
  SetEnabled(true);
}

bool FadeCamera::fading() const { return goalTime > world().time().unscaledTime; }

void FadeCamera::UpdateTexture(std::shared_ptr<Texture> texture) {
  if (material) material->SetTexture(mainTex, std::move(texture));
}

void FadeCamera::UpdateMaskTexture(std::shared_ptr<Texture> texture) {
  if (material) material->SetTexture(maskTex, std::move(texture));
}

void FadeCamera::Update() {
  const double now = world().time().unscaledTime;
  if (goalTime < now) {
    // A finished covering keeps the cover, a finished uncovering takes it away.
    SetCover(fadein);
    // Must come before the callback: a fade started there enables the component again, and
    // disabling afterwards would stop it.
    SetEnabled(false);
    if (action) {
      // The callback may start the next fade, which brings its own callback.
      std::function<void()> done = std::move(action);
      action = nullptr;
      done();
    }
  }
  if (!material) return;
  // If the callback began a fade, these fields already describe the new one. A zero length skips
  // the division.
  const float r = time > 0 ? static_cast<float>((goalTime - now) / time) : 0;
  // With 0.1 s left of 0.5 s, r is 0.2: covering gives -0.6, uncovering 0.6. Past the end r turns
  // negative, and the clamp holds the final value.
  const float value = fadein ? 2 * r - 1 : 1 - 2 * r;
  material->SetFloat(cutoff, std::clamp(value, -1.0f, 1.0f));
}

}  // namespace halvion
