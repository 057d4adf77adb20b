/*
 * Drives a masked fade from the time since Start: CutoffAt turns that time into a cutoff, and
 * Update sets it and picks the round's mask from the textures Start loaded.
 */
#include "demo/fade_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/content/resources.h"
#include "platform/render/effects/masked_fade_effect.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

void FadeLoop::Start() {
  if (!fade) fade = GetComponent<MaskedFade>();
  const Resources* resources = world().resources();
  const auto root = resources ? resources->root() : Sprites::ContentRoot();
  for (const std::string& path : masks)
    if (auto texture = Sprites::LoadTexture(root, path)) textures_.push_back(std::move(texture));
  startTime_ = world().time().time;
  Update();
}

float FadeLoop::CutoffAt(double seconds) const {
  const double cover = std::max(coverTime, 0.0f), hold = std::max(holdTime, 0.0f);
  const double uncover = std::max(uncoverTime, 0.0f), rest = std::max(restTime, 0.0f);
  const double length = cover + hold + uncover + rest;
  if (length <= 0) return 1;
  double t = std::fmod(std::max(seconds, 0.0), length);
  if (t < rest) return 1;
  t -= rest;
  // With the default times, 2.1 seconds is 0.5 into covering, so the cutoff is 1 - 2 * 0.5 / 1 =
  // 0. A zero coverTime fails the test t < cover, so it is never divided by.
  if (t < cover) return static_cast<float>(1 - 2 * t / cover);
  t -= cover;
  if (t < hold) return -1;
  t -= hold;
  return static_cast<float>(std::min(1.0, -1 + 2 * t / uncover));
}

void FadeLoop::Update() {
  MaskedFade* target = fade.get();
  if (!target) return;
  const double seconds = world().time().time - startTime_;
  target->SetCutoff(CutoffAt(seconds));
  const double length = coverTime + holdTime + uncoverTime + restTime;
  const int round = length > 0 ? static_cast<int>(std::floor(seconds / length)) : 0;
  // round_ starts at -1, so round 0 sets the first mask too; with two textures, round 3 takes
  // index 1. The swap falls at the start of the rest.
  if (round != round_ && !textures_.empty()) {
    target->material().SetTexture(MaskedFade::kMaskTex, textures_[round % textures_.size()]);
  }
  round_ = round;
}

}  // namespace halvion
