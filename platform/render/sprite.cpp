/*
 * Builds a sprite that covers a whole texture, or null without one.
 */
#include "platform/render/sprite.h"

namespace halvion {

std::shared_ptr<const Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, Vector2 pivot,
                                            float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  s->name = texture->name();
  s->rect = SDL_Rect{0, 0, texture->width(), texture->height()};
  s->pivot = pivot;
  // size() divides by this, so zero or a negative value becomes 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->texture = std::move(texture);
  return s;
}

}  // namespace halvion
