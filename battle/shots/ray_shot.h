#pragma once
// The zig-zag ray: at creation it casts 15 to 19 short segments, each turned by up to `bure`
// from the last, draws each as a fading sprite and, at the first collider a segment meets,
// moves its damaging body there and stops.
#include <optional>
#include <string>
#include <vector>

#include "battle/shots/common_shot.h"

namespace halvion {

class RayShot : public commonShot {
 public:
  static constexpr float kSegment = 0.26f;  // length of one segment
  static constexpr int kFewestSegments = 15, kMostSegments = 19;
  static constexpr float kCameraFollow = 0.8f;  // seconds the camera looks at the ray

  std::vector<std::string> spriteImage;  // "sheet/name" of the segment pictures

  // Nothing: the segments end themselves.
  void CompleteHandler() {}
  void Update() override;
  void DumpState(nlohmann::json& out) const override;

  // The segment ends, in order, and where the ray struck (none when it met nothing).
  const std::vector<Vector2>& Segments() const { return segments_; }
  std::optional<Vector2> StruckAt() const { return struckAt_; }

 protected:
  void SetUp() override;

 private:
  void CastRay();
  // A collider the ray stops at: not the firing unit, not this or another ray.
  bool Stops(const GameObject& other) const;
  void DrawSegment(Vector2 end, float direction);
  std::vector<Vector2> segments_;
  std::optional<Vector2> struckAt_;
  float shown_ = 0;  // seconds the camera has looked
};

}  // namespace halvion
