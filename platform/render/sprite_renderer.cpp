/*
 * Places the sprite's rectangle around its pivot, carries the corners through the transform, and
 * uses them both for the world box and for drawing. Draw then maps them into the frame and passes
 * them on with texture, tiling and tint; without a sprite it draws nothing.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/draw_context.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/transform.h"

namespace halvion {

void SpriteRenderer::SetSprite(std::string_view path) { sprite = Sprites::Load(path); }

void SpriteRenderer::WorldCorners(Vector3 out[4]) const {
  Vector2 size = sprite->size();
  // The pivot lands on the object's position: a size of 2 x 1 with pivot (0.5, 0.5) gives x from
  // -1 to 1 and y from -0.5 to 0.5.
  float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
  const Transform& t = transform();
  out[0] = t.TransformPoint({x0, y0, 0});
  out[1] = t.TransformPoint({x1, y0, 0});
  out[2] = t.TransformPoint({x1, y1, 0});
  out[3] = t.TransformPoint({x0, y1, 0});
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) {
    Vector3 p = transform().position();
    return Bounds{p, p};
  }
  Vector3 corners[4];
  WorldCorners(corners);
  return Bounds::Around(corners, 4);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite || !sprite->texture) return;
  Color tint = color * MaterialColor();
  if (tint.a <= 0) return;
  Vector3 world[4];
  WorldCorners(world);
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToFrame(world[i]);
  DrawContext::Tiling tiling;
  if (const Material* m = materialOrNull()) {
    tiling.offset = m->mainTextureOffset();
    tiling.scale = m->mainTextureScale();
  }
  tiling.flipX = flipX;
  tiling.flipY = flipY;
  ctx.TiledQuad(sprite->texture, sprite->rect, corners, tiling, ToSdlColor(tint));
}

}  // namespace halvion
