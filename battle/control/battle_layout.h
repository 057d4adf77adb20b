#pragma once
// The battle interface follows the screen's shape: the pieces are authored for 960 × 544 and
// each keeps its distance to the left or right edge of the interface camera's view, so a wider
// screen spreads them out and a narrower one (4:3) pulls them in without cutting any off.
#include <string>
#include <vector>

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
struct Piece {
  const char* name;
  Edge edge;
};
// The battle buttons and the HUD pieces, by the edge they keep.
const std::vector<Piece>& BattlePieces();
}  // namespace layout

class battleLayout : public Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Placed {
    Ref<GameObject> object;
    float authoredX = 0;
    layout::Edge edge = layout::Edge::Left;
  };
  void Place(float halfWidth);
  void Fit();
  std::vector<Placed> pieces_;
  Ref<Camera> camera_;
  float placedFor_ = -1;  // the half width last laid out for
};

}  // namespace halvion
