// Path tweens: along a TweenPath, the easing applied to the distance travelled.
#include <optional>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_action.h"
#include "platform/tween/tween_path.h"

namespace halvion {
namespace {

// Builds its curve in Begin and only looks it up in Apply, so Begin must run before the first
// Apply, which dereferences path_.
class PathTween : public TweenAction {
 public:
  PathTween(std::vector<Vector3> points, bool local, bool fromCurrentPosition)
      : TweenAction(TweenKind::move, "to"),
        points_(std::move(points)),
        local_(local),
        fromCurrent_(fromCurrentPosition) {}

  void Begin(GameObject& object) override {
    std::vector<Vector3> points;
    // The object's place is read when the tween begins, after its delay, and becomes the first
    // point of the curve.
    if (fromCurrent_) points.push_back(Read(object));
    points.insert(points.end(), points_.begin(), points_.end());
    path_.emplace(points);
  }

  void Apply(GameObject& object, float p, EaseType ease) override {
    // The eased progress is used as a fraction of the path's length, so the easing shapes distance
    // and not the step from point to point.
    Vector3 v = path_->At(static_cast<float>(Easing::Shape(ease, p)));
    if (local_)
      object.transform().localPosition = v;
    else
      object.transform().SetPosition(v);
  }

  // Holds the points as asked for, without the start read in Begin, so asking again while the
  // object moves still compares equal in Tweens::Replace.
  std::vector<float> Request() const override {
    std::vector<float> r{local_ ? 1.0f : 0.0f, fromCurrent_ ? 1.0f : 0.0f};
    for (const Vector3& p : points_) r.insert(r.end(), {p.x, p.y, p.z});
    return r;
  }

 private:
  Vector3 Read(GameObject& o) const {
    return local_ ? o.transform().localPosition : o.transform().position();
  }

  std::vector<Vector3> points_;
  bool local_;
  bool fromCurrent_;
  std::optional<TweenPath> path_;
};

}  // namespace

namespace TweenActions {
std::unique_ptr<TweenAction> Path(std::vector<Vector3> points, bool local, bool fromCurrentPosition) {
  return std::make_unique<PathTween>(std::move(points), local, fromCurrentPosition);
}
}  // namespace TweenActions

}  // namespace halvion
