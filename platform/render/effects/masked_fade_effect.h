#pragma once
// The full-screen masked fade, drawn after everything else its camera shows. It reads its
// material: "_Cutoff" (−1 all covered .. 1 bare, see effects/masked_fade.h), "_MainTex" (the
// cover picture; without one the cover is `color`) and "_MaskTex" (the grey-level mask;
// without one the cover fades in evenly). Whoever runs the fade sets these parameters.
#include <memory>
#include <string>

#include "platform/render/camera_effect.h"
#include "platform/render/effects/masked_fade.h"
#include "platform/render/material.h"

namespace halvion {

class MaskedFade : public CameraEffect {
 public:
  static constexpr const char* kCutoff = "_Cutoff";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kMaskTex = "_MaskTex";
  // After the other passes of the camera.
  static constexpr int kDefaultOrder = 1000;

  MaskedFade();

  // The cover where "_MainTex" is unset.
  Color color = Color::black();
  // Width of the wipe's soft edge in grey levels (0..1).
  float softness = 0.04f;
  // Pictures under content/sprites/ (no extension) loaded at Awake into "_MainTex" and
  // "_MaskTex" when given; missing pictures are skipped with a log line.
  std::string coverPicture;
  std::string maskPicture;

  Material& material() { return *material_; }
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Shares a material with another owner (null gets a fresh one).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  float cutoff() const;
  void SetCutoff(float value);

  void Awake() override;
  void Apply(SDL_Surface* frame, const Camera& cam) override;

 private:
  std::shared_ptr<Material> material_;
  effects::FadeScratch scratch_;
};

}  // namespace halvion
