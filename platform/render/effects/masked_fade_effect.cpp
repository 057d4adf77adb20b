/*
 * Keeps the fade's cutoff and pictures in a material, so an owner sharing that material can drive
 * the wipe. Awake fills the picture slots from content paths, and Apply reads the material again
 * on each pass and hands the values to effects::MaskedFade.
 */
#include "platform/render/effects/masked_fade_effect.h"

#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/world.h"

namespace halvion {

MaskedFade::MaskedFade() : material_(std::make_shared<Material>("MaskedFade")) {
  effectOrder = kDefaultOrder;
}

// Pictures that Awake loaded stay in the old material and are not carried over to the new one.
void MaskedFade::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>("MaskedFade");
}

// A material without the parameter reads as 1, the bare end, so an unset fade covers nothing.
float MaskedFade::cutoff() const { return material_->GetFloat(kCutoff, 1); }
void MaskedFade::SetCutoff(float value) { material_->SetFloat(kCutoff, value); }

void MaskedFade::Awake() {
  auto load = [this](const std::string& path) -> std::shared_ptr<Texture> {
    if (path.empty()) return nullptr;
    const Resources* resources = world().resources();
    return Sprites::LoadTexture(resources ? resources->root() : Sprites::ContentRoot(), path);
  };
  // A null load leaves the slot untouched, so a picture already set in a shared material survives.
  if (auto cover = load(coverPicture)) material_->SetTexture(kMainTex, cover);
  if (auto mask = load(maskPicture)) material_->SetTexture(kMaskTex, mask);
}

void MaskedFade::Apply(SDL_Surface* frame, const Camera& cam) {
  const auto cover = material_->GetTexture(kMainTex);
  const auto mask = material_->GetTexture(kMaskTex);
  effects::MaskedFade(frame, cam.frameRect(), cover ? cover->surface() : nullptr,
                      mask ? mask->surface() : nullptr, effects::FadeSettings{cutoff(), softness, color},
                      scratch_);
}

}  // namespace halvion
