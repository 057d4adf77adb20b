#pragma once
// The tweens game code asks for, on the object's world's Tweens system.
//   Tween::MoveTo(banner, Axes{.x = 10}, {.time = 2.1f, .easetype = EaseType::easeInBack});
//   Tween::ScaleFrom(button, Axes{.x = 0.8f, .y = 1.31f}, {.time = 0.2f, .easetype =
//   EaseType::easeInOutBounce}); Tween::ValueTo(button, 0, 1, {.time = 2, .delay = 1}, [&](float v) {
//   Fade(v); });
// Each call returns the tween's id, or 0 (and a log line) when the object's world has no
// Tweens system. See tweens.h for timing, endings and how tweens replace each other.
//
// "To" tweens run from the value the object has when the tween begins (after the delay) to
// the target; "From" tweens set the given value when they begin and run back to the value
// the object had; "By" tweens add (move, rotate) or multiply (scale) the amount.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/tween/tween_action.h"
#include "platform/tween/tween_params.h"
#include "platform/tween/tweens.h"

namespace halvion {

class GameObject;

namespace Tween {

TweenId MoveTo(GameObject& object, Vector3 target, const TweenParams& params = {});
TweenId MoveTo(GameObject& object, Axes target, const TweenParams& params = {});
TweenId MoveFrom(GameObject& object, Vector3 from, const TweenParams& params = {});
TweenId MoveFrom(GameObject& object, Axes from, const TweenParams& params = {});
TweenId MoveBy(GameObject& object, Vector3 amount, const TweenParams& params = {});
TweenId MoveBy(GameObject& object, Axes amount, const TweenParams& params = {});
// Through the points on a smooth (centripetal Catmull-Rom) curve at constant speed; the easing is
// applied to the distance along it. With params.moveToPath (the default) the curve starts
// at the object's position, else the object jumps to the first point.
TweenId MoveAlongPath(GameObject& object, std::vector<Vector3> points, const TweenParams& params = {});

TweenId ScaleTo(GameObject& object, Vector3 target, const TweenParams& params = {});
TweenId ScaleTo(GameObject& object, Axes target, const TweenParams& params = {});
TweenId ScaleFrom(GameObject& object, Vector3 from, const TweenParams& params = {});
TweenId ScaleFrom(GameObject& object, Axes from, const TweenParams& params = {});
TweenId ScaleBy(GameObject& object, Vector3 factor, const TweenParams& params = {});
TweenId ScaleBy(GameObject& object, Axes factor, const TweenParams& params = {});

// Degrees about z. RotateTo turns the short way round.
TweenId RotateTo(GameObject& object, float degrees, const TweenParams& params = {});
TweenId RotateFrom(GameObject& object, float degrees, const TweenParams& params = {});
TweenId RotateBy(GameObject& object, float degrees, const TweenParams& params = {});

// On every ITweenColor component of the object (and of its children unless
// params.includeChildren is false).
TweenId ColorTo(GameObject& object, Color target, const TweenParams& params = {});
TweenId AlphaTo(GameObject& object, float alpha, const TweenParams& params = {});

// Calls onValue with the eased value every step (params.onUpdate runs after it).
TweenId ValueTo(GameObject& object, float from, float to, const TweenParams& params,
                std::function<void(float)> onValue);

// Random offsets up to the amount (units, degrees, scale) that shrink to nothing over the
// tween; the easing does not apply. Axes with a zero amount are left alone.
TweenId ShakePosition(GameObject& object, Vector3 amount, const TweenParams& params = {});
TweenId ShakeRotation(GameObject& object, float degrees, const TweenParams& params = {});
TweenId ShakeScale(GameObject& object, Vector3 amount, const TweenParams& params = {});
// A springy jolt of the amount that settles back to rest; the easing does not apply.
TweenId PunchPosition(GameObject& object, Vector3 amount, const TweenParams& params = {});
TweenId PunchScale(GameObject& object, Vector3 amount, const TweenParams& params = {});

// Stops without completing: values stay where they are and no callback runs.
void Stop(GameObject& object);
void Stop(GameObject& object, std::string_view name);
void Stop(TweenId id);
int Count(GameObject& object);
bool IsRunning(TweenId id);

}  // namespace Tween
}  // namespace halvion
