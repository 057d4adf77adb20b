#pragma once
// A named region of a texture with its pivot and its scale in the world.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace halvion {

struct Sprite {
  std::string name;  // "sheet/name"
  std::shared_ptr<Texture> texture;
  SDL_Rect rect{0, 0, 0, 0};  // in texture pixels, top-left origin
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rect from its bottom-left corner
  float pixelsPerUnit = 100;  // texture pixels per world unit

  // Size in world units.
  Vector2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

  // A sprite of a whole texture.
  static std::shared_ptr<const Sprite> Whole(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100);
};

}  // namespace halvion
