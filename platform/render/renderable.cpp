/*
 * Gives a renderer its own material on first request, copying the shared one if set.
 */
#include "platform/render/renderable.h"

namespace halvion {

Material& Renderable::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

}  // namespace halvion
