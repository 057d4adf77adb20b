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

// How textured, evenly coloured quads reach the frame. Blit: the game's own affine blit
// straight into the frame's pixels. The SDL ways are kept as references the blit is checked
// against: SdlCopies copies upright pictures and rotates turned ones; SdlTriangles fills
// everything but plain upright copies as textured triangles (slowest).
enum class QuadDrawing { Blit, SdlCopies, SdlTriangles };

class DrawContext {
 public:
  DrawContext(Frame& frame, TextCache& text, const CameraView& view, QuadDrawing drawing = QuadDrawing::Blit)
      : frame_(frame), text_(text), view_(view), drawing_(drawing) {}

  const CameraView& view() const { return view_; }
  TextCache& text() { return text_; }
  Frame& frame() { return frame_; }
  Vector2 ToFrame(Vector3 world) const { return view_.WorldToFrame(world); }

  // A quad with corners in frame pixels, in the order bottom-left, bottom-right, top-right,
  // top-left of the picture; uv in 0..1 of the texture per corner. Null texture: plain colour.
  // An evenly coloured parallelogram with a texture is blitted and an untextured quad filled
  // as two triangles; the rest (and everything under the SDL ways) goes through SDL.
  void Quad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Vector2 uv[4],
            const SDL_Color colors[4]);
  void Quad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Vector2 uv[4],
            SDL_Color color);

  // A picture region drawn over a quad, repeated when scale and offset reach past it:
  // `region` is in texture pixels (top-left origin), `scale` and `offset` in region units with
  // v counted up from the region's bottom (so a positive y offset scrolls the picture down).
  // A picture that repeats is filled as triangles when turned.
  struct Tiling {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    bool flipX = false, flipY = false;
  };
  void TiledQuad(const std::shared_ptr<Texture>& texture, const SDL_Rect& region, const Vector2 corners[4],
                 const Tiling& tiling, SDL_Color color);

 private:
  Frame& frame_;
  TextCache& text_;
  CameraView view_;
  QuadDrawing drawing_;

  void DrawQuad(const std::shared_ptr<Texture>& texture, const Vector2 corners[4], const Vector2 uv[4],
                const SDL_Color colors[4], bool turnedCopy);
  // Blits the quad into the frame's pixels; false (nothing drawn) when it is no parallelogram.
  // `upright`: an upright copy; `mirrored`: upright with the picture mirrored or half turned;
  // `turnedCopy`: SDL would turn a copy of it (the look the blit keeps).
  bool Blit(const Texture& texture, SDL_Vertex v[4], bool upright, bool mirrored, bool turnedCopy);
  // Fills an untextured quad as two triangles with its corner colours; `upright`: an upright,
  // evenly coloured one.
  void Fill(const SDL_Vertex v[4], bool upright);
  // The clip rectangle SDL draws into (the camera's, or the whole frame).
  SDL_Rect Clip() const;
  // Draws the quad as a turned copy; false (nothing drawn) when a copy cannot show it.
  bool TurnedCopy(SDL_Texture* texture, const SDL_Vertex v[4]);
};

}  // namespace halvion
