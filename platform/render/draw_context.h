#pragma once
// What a renderer gets while a camera draws: the frame, the camera's view and a few ways
// to put textured or coloured geometry into the frame.
#include <SDL.h>

#include <memory>

#include "platform/math.h"
#include "platform/render/camera_view.h"

namespace halvion {

class Frame;
class TextCache;
class Texture;

SDL_Color ToSdlColor(Color c);

class DrawContext {
 public:
  // `turnedCopies`: turned pictures are drawn as rotated copies (fast); false fills them as
  // textured triangles (several times slower; the reference the copies are checked against).
  DrawContext(Frame& frame, TextCache& text, const CameraView& view, bool turnedCopies = true)
      : frame_(frame), text_(text), view_(view), turnedCopies_(turnedCopies) {}

  const CameraView& view() const { return view_; }
  TextCache& text() { return text_; }
  Frame& frame() { return frame_; }
  Vector2 ToFrame(Vector3 world) const { return view_.WorldToFrame(world); }
  // The frame's upload of the texture (null when it has none).
  SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);

  // A quad with corners in frame pixels, in the order bottom-left, bottom-right, top-right,
  // top-left of the picture; uv in 0..1 of the texture per corner. Null texture: plain colour.
  // An upright, evenly coloured quad is copied; a turned rectangle showing a whole-pixel
  // region of its texture is copied turned; anything else is filled as triangles.
  void Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], const SDL_Color colors[4]);
  void Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], SDL_Color color);

  // A picture region drawn over a quad, repeated when scale and offset reach past it:
  // `region` is in texture pixels (top-left origin), `scale` and `offset` in region units with
  // v counted up from the region's bottom (so a positive y offset scrolls the picture down).
  // A picture that repeats is filled as triangles when turned.
  struct Tiling {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    bool flipX = false, flipY = false;
  };
  void TiledQuad(SDL_Texture* texture, int textureWidth, int textureHeight, const SDL_Rect& region,
                 const Vector2 corners[4], const Tiling& tiling, SDL_Color color);

 private:
  Frame& frame_;
  TextCache& text_;
  CameraView view_;
  bool turnedCopies_;

  void DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4],
                const SDL_Color colors[4], bool turnedCopy);
  // Draws the quad as a turned copy; false (nothing drawn) when a copy cannot show it.
  bool TurnedCopy(SDL_Texture* texture, const SDL_Vertex v[4]);
};

}  // namespace halvion
