#pragma once
// Runs one tween on its object when the object starts, so scenes can animate without code.
//   {"type": "TweenOnStart", "kind": "ScaleTo", "target": [1.1, 1, 1], "time": 1.7,
//    "easetype": "easeOutBack", "looptype": "pingPong"}
// kind: MoveTo, MoveFrom, MoveBy, MoveAlongPath, ScaleTo, ScaleFrom, ScaleBy, RotateTo,
//       RotateFrom, RotateBy, ColorTo, AlphaTo, ShakePosition, ShakeRotation, ShakeScale,
//       PunchPosition, PunchScale (letter case ignored).
// target: [x, y, z] for moves, scales, shakes and punches (or "x", "y", "z" alone to touch only
//       those axes); a number of degrees for rotations and shakes of the rotation; a number
//       for AlphaTo; a colour for ColorTo. MoveAlongPath takes "points" instead.
// time, delay, easetype (a curve name; unknown names log a line and run linear), looptype
//       ("none", "loop", "pingPong"), islocal, ignoreTimeScale, includeChildren, name,
//       destroyOnComplete (destroy the object once a tween that ends has ended).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_action.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tweens.h"

namespace halvion {

enum class TweenOnStartKind {
  MoveTo,
  MoveFrom,
  MoveBy,
  MoveAlongPath,
  ScaleTo,
  ScaleFrom,
  ScaleBy,
  RotateTo,
  RotateFrom,
  RotateBy,
  ColorTo,
  AlphaTo,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  PunchPosition,
  PunchScale,
};

class TweenOnStart : public Component {
 public:
  std::optional<TweenOnStartKind> kind;
  Axes axes;                    // vector targets
  std::optional<float> number;  // rotations, alpha
  std::optional<Color> color;   // ColorTo
  std::vector<Vector3> points;  // MoveAlongPath
  TweenParams params;
  bool destroyOnComplete = false;

  void Start() override;
  TweenId tween() const { return tween_; }

  // Parses a kind name (letter case ignored).
  static std::optional<TweenOnStartKind> FindKind(std::string_view name);
  // Checks that the target suits the kind; the message says what is missing.
  std::optional<std::string> Problem() const;
  // Reads "target" for the kind (after every field is set).
  void ReadTarget(const nlohmann::json& target);

 private:
  TweenId tween_ = 0;
};

}  // namespace halvion
