#pragma once
// Draws a sprite at its object's transform: tinted by `color` and the material's colour,
// mirrored by flipX / flipY, its picture shifted and repeated by the material's main
// texture offset and scale.
#include <memory>
#include <string_view>

#include "platform/render/bounds.h"
#include "platform/render/renderable.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_color.h"

namespace halvion {

class SpriteRenderer : public Renderable, public ITweenColor {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // The sprite by "sheet/name"; a missing one leaves no sprite and logs a line.
  void SetSprite(std::string_view path);
  // The drawn sprite's box in world units (a point at the object without a sprite).
  Bounds bounds() const;

  // Colour and alpha tweens change `color`.
  Color GetTweenColor() override { return color; }
  void SetTweenColor(Color c) override { color = c; }

  void Draw(DrawContext& ctx) override;

 private:
  // Corners of the sprite in world units: bottom-left, bottom-right, top-right, top-left.
  void WorldCorners(Vector3 out[4]) const;
};

}  // namespace halvion
