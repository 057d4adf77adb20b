#pragma once
// A strip through two or more points: width and colour run from the first point to the
// last. Points are world positions, or local to the object when useWorldSpace is off.
#include <vector>

#include "platform/render/renderable.h"

namespace halvion {

class LineRenderer : public Renderable {
 public:
  std::vector<Vector3> points;
  float startWidth = 0.1f;  // world units
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;  // also join the last point to the first

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n) { points.resize(n > 0 ? n : 0); }
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  void Draw(DrawContext& ctx) override;
};

}  // namespace halvion
