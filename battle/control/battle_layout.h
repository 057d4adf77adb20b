#pragma once
// The battle interface follows the screen's shape: the pieces are authored for 960 × 544 and
// each keeps its distance to the left or right edge of the interface camera's view, so a wider
// screen spreads them out and a narrower one (4:3) pulls them in without cutting any off. On a
// view taller than 4:3 (a phone held upright) the pieces also keep their distance to the top or
// bottom edge of a 4:3 view, and grow about their corner (HudScale) so they stay readable.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class GameObject;
class Camera;

namespace layout {
enum class Edge { Left, Right };
// Half the view width of the authored layout: 960 pixels at 100 pixels per unit.
inline constexpr float kReferenceHalfWidth = 4.8f;
// Where a piece authored at `x` goes when the view is `halfWidth` wide on each side.
float AnchoredX(float x, Edge edge, float halfWidth);
// Height over width of the tallest view the pieces are laid out in as authored.
inline constexpr float kTallestView = 0.75f;
// The most the pieces grow on a tall view: the left and right groups still keep apart.
inline constexpr float kMaxHudScale = 1.4f;
// How much the pieces grow on a view of these half sizes: 1 up to 4:3, more when taller.
float HudScale(float halfWidth, float halfHeight);
// Where a piece authored at (x, y) goes on such a view, grown by `scale` about its corner
// (the left or right edge, the top for y above 0 or the bottom).
Vector2 Anchored(Vector2 at, Edge edge, float halfWidth, float halfHeight, float scale);
struct Piece {
  const char* name;
  Edge edge;
};
// The lower edge of the top panel as authored: on a view taller than 4:3 the field is shown
// from there down, so nothing of what a 4:3 view shows (a crate) lies under the top HUD.
inline constexpr float kTopPanelBottom = 1.75f;
// The part of a view of these half sizes the top HUD takes above the field: 0 up to 4:3.
float TopStrip(float halfWidth, float halfHeight);
// The battle buttons and the HUD pieces, by the edge they keep.
const std::vector<Piece>& BattlePieces();
}  // namespace layout

class battleLayout : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Placed {
    Ref<GameObject> object;  // the piece's holder: the piece sits at its origin, and it grows
    Vector2 authored;
    layout::Edge edge = layout::Edge::Left;
  };
  void Place(float halfWidth, float halfHeight);
  void Fit();
  // The field camera on a tall view: it shows its authored height below the top HUD, from the
  // same bottom edge, and more field above under the HUD.
  void FitField(float strip);
  std::vector<Placed> pieces_;
  Ref<Camera> camera_;
  Ref<Camera> field_;
  float fieldSize_ = 0;        // the field camera's authored orthographic size
  Vector3 fieldWritten_{};     // where the field camera was last moved to
  float strip_ = 0;            // the top strip last laid out for
  Vector2 placedFor_{-1, -1};  // the half sizes last laid out for
};

}  // namespace halvion
