#pragma once
// The base of everything a camera draws (sprites, text, lines, particles). Renderers of
// one camera draw by sorting layer (order from settings/render.json), then sortingOrder,
// then creation order.
#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace halvion {

class DrawContext;

class Renderable : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The material this renderer draws with, shared with whoever set it (may be null).
  std::shared_ptr<Material> sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownsMaterial_ = false;
  }
  // This renderer's own material: the first call copies the shared one (or makes a plain one),
  // so changing it changes this renderer only.
  Material& material();

  // Draws into the frame through the context's camera view.
  virtual void Draw(DrawContext& ctx) = 0;

 protected:
  // The material's tint, white without one.
  Color MaterialColor() const { return material_ ? material_->color : Color::white(); }
  const Material* materialOrNull() const { return material_.get(); }

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace halvion
