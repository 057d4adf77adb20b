#pragma once
// A flat 1 × 1 unit square centred on its object (scale it to size) showing its material:
// the main texture (plain white without one), tinted by the material's colour, shifted
// and repeated by the main texture's offset and scale. Full-screen covers and scrolling
// backgrounds use it.
#include "platform/render/bounds.h"
#include "platform/render/renderable.h"

namespace halvion {

class QuadRenderer : public Renderable {
 public:
  Bounds bounds() const;
  void Draw(DrawContext& ctx) override;
};

}  // namespace halvion
