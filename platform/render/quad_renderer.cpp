/*
 * Draws a unit square as one textured quad and reports the box around it. Both go through Corners,
 * so the bounds and the drawn shape follow the same transform.
 */
#include "platform/render/quad_renderer.h"

#include "platform/render/draw_context.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"

namespace halvion {
namespace {
// Built on the first call and shared by the quads that have no picture of their own.
std::shared_ptr<Texture> WhitePixel() {
  static std::shared_ptr<Texture> white = [] {
    auto t = Texture::Create(1, 1, "white");
    SDL_FillRect(t->surface(), nullptr, SDL_MapRGBA(t->surface()->format, 255, 255, 255, 255));
    t->MarkChanged();
    return t;
  }();
  return white;
}

// The corners run around the square's edge, not row by row; swapping two would cross its sides.
void Corners(const Transform& t, Vector3 out[4]) {
  out[0] = t.TransformPoint({-0.5f, -0.5f, 0});
  out[1] = t.TransformPoint({0.5f, -0.5f, 0});
  out[2] = t.TransformPoint({0.5f, 0.5f, 0});
  out[3] = t.TransformPoint({-0.5f, 0.5f, 0});
}
}  // namespace

Bounds QuadRenderer::bounds() const {
  Vector3 corners[4];
  Corners(transform(), corners);
  return Bounds::Around(corners, 4);
}

void QuadRenderer::Draw(DrawContext& ctx) {
  const Material* m = materialOrNull();
  Color tint = MaterialColor();
  // A fully transparent quad stops here, before any texture is fetched or created.
  if (tint.a <= 0) return;
  std::shared_ptr<Texture> picture = m ? m->mainTexture() : nullptr;
  if (!picture) picture = WhitePixel();
  Vector3 world[4];
  Corners(transform(), world);
  Vector2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = ctx.ToFrame(world[i]);
  DrawContext::Tiling tiling;
  // Without a material the tiling keeps its defaults.
  if (m) {
    tiling.offset = m->mainTextureOffset();
    tiling.scale = m->mainTextureScale();
  }
  ctx.TiledQuad(picture, SDL_Rect{0, 0, picture->width(), picture->height()}, corners, tiling,
                ToSdlColor(tint));
}

}  // namespace halvion
