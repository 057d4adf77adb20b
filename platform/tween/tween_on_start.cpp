/*
 * Runs a tween described by plain fields once its component starts. ShapeOf sorts the kinds by the
 * sort of target they take, and both ReadTarget, which fills the matching field while content
 * loads, and Problem, which checks it, go by that. Start asks Problem first and only then reads
 * the optional fields, passing them to the Tween function for the kind. A new kind needs its entry
 * in kKinds, its shape in ShapeOf and its case in Start.
 */
#include "platform/tween/tween_on_start.h"

#include <array>
#include <cctype>

#include "platform/content/content_error.h"
#include "platform/content/json_types.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {
namespace {
using Kind = TweenOnStartKind;

// Keep the size in step with the list: a spare slot would still compile, as MoveTo with an empty
// spelling.
constexpr std::array<std::pair<Kind, std::string_view>, 17> kKinds{{
    {Kind::MoveTo, "MoveTo"},
    {Kind::MoveFrom, "MoveFrom"},
    {Kind::MoveBy, "MoveBy"},
    {Kind::MoveAlongPath, "MoveAlongPath"},
    {Kind::ScaleTo, "ScaleTo"},
    {Kind::ScaleFrom, "ScaleFrom"},
    {Kind::ScaleBy, "ScaleBy"},
    {Kind::RotateTo, "RotateTo"},
    {Kind::RotateFrom, "RotateFrom"},
    {Kind::RotateBy, "RotateBy"},
    {Kind::ColorTo, "ColorTo"},
    {Kind::AlphaTo, "AlphaTo"},
    {Kind::ShakePosition, "ShakePosition"},
    {Kind::ShakeRotation, "ShakeRotation"},
    {Kind::ShakeScale, "ShakeScale"},
    {Kind::PunchPosition, "PunchPosition"},
    {Kind::PunchScale, "PunchScale"},
}};

enum class TargetShape { axes, number, color, points };

TargetShape ShapeOf(Kind kind) {
  switch (kind) {
    case Kind::RotateTo:
    case Kind::RotateFrom:
    case Kind::RotateBy:
    case Kind::ShakeRotation:
    case Kind::AlphaTo:
      return TargetShape::number;
    case Kind::ColorTo:
      return TargetShape::color;
    case Kind::MoveAlongPath:
      return TargetShape::points;
    // Kinds not listed above count as axes, so a new kind with another sort of target must be
    // added here.
    default:
      return TargetShape::axes;
  }
}

std::string Lower(std::string_view s) {
  std::string out;
  // The cast to unsigned char is required because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Vector3 AllAxes(const Axes& a) { return {a.x.value_or(0), a.y.value_or(0), a.z.value_or(0)}; }
}  // namespace

std::optional<TweenOnStartKind> TweenOnStart::FindKind(std::string_view name) {
  std::string lower = Lower(name);
  for (const auto& [kind, spelled] : kKinds)
    if (Lower(spelled) == lower) return kind;
  return std::nullopt;
}

void TweenOnStart::ReadTarget(const nlohmann::json& target) {
  // The kind must be set before this call, since it decides how the JSON is read.
  if (!kind) throw ContentError("\"target\" needs a \"kind\"");
  switch (ShapeOf(*kind)) {
    case TargetShape::number:
      if (!target.is_number()) throw ContentError("expected a number");
      number = target.get<float>();
      break;
    case TargetShape::color:
      color = target.get<Color>();
      break;
    case TargetShape::axes:
      axes = Axes::All(target.get<Vector3>());
      break;
    case TargetShape::points:
      throw ContentError("a path takes \"points\", not \"target\"");
  }
}

std::optional<std::string> TweenOnStart::Problem() const {
  if (!kind) return "no \"kind\"";
  switch (ShapeOf(*kind)) {
    case TargetShape::number:
      if (!number) return "no \"target\" number";
      break;
    case TargetShape::color:
      if (!color) return "no \"target\" colour";
      break;
    case TargetShape::axes:
      // One axis is enough, and the test is for presence, not value: x = 0 counts as a target.
      if (!axes.x && !axes.y && !axes.z) return "no \"target\" (or \"x\", \"y\", \"z\")";
      break;
    case TargetShape::points:
      if (points.empty()) return "no \"points\"";
      break;
  }
  return std::nullopt;
}

void TweenOnStart::Start() {
  // Fields can be set from code as well as content, so the check is made here, before the switch
  // dereferences kind, number or color. On a problem tween_ stays 0.
  if (auto problem = Problem()) {
    Log::Warning("TweenOnStart on \"" + gameObject().name + "\": " + *problem + "; nothing runs");
    return;
  }
  // Works on a copy so that the wrapped onComplete below doesn't end up in the component's own
  // params.
  TweenParams p = params;
  if (destroyOnComplete) {
    // Held as a Ref because the object may be gone by the time the tween completes.
    Ref<GameObject> self(&gameObject());
    auto chained = p.onComplete;
    p.onComplete = [self, chained] {
      if (chained) chained();
      // Looked up after the chained callback, which may itself have destroyed the object. Tweens
      // that loop or pingPong never complete, so they never get here.
      if (GameObject* o = self.get()) o->world().Destroy(o);
    };
  }
  GameObject& o = gameObject();
  switch (*kind) {
    case Kind::MoveTo:
      tween_ = Tween::MoveTo(o, axes, p);
      break;
    case Kind::MoveFrom:
      tween_ = Tween::MoveFrom(o, axes, p);
      break;
    case Kind::MoveBy:
      tween_ = Tween::MoveBy(o, axes, p);
      break;
    case Kind::MoveAlongPath:
      tween_ = Tween::MoveAlongPath(o, points, p);
      break;
    case Kind::ScaleTo:
      tween_ = Tween::ScaleTo(o, axes, p);
      break;
    case Kind::ScaleFrom:
      tween_ = Tween::ScaleFrom(o, axes, p);
      break;
    case Kind::ScaleBy:
      tween_ = Tween::ScaleBy(o, axes, p);
      break;
    case Kind::RotateTo:
      tween_ = Tween::RotateTo(o, *number, p);
      break;
    case Kind::RotateFrom:
      tween_ = Tween::RotateFrom(o, *number, p);
      break;
    case Kind::RotateBy:
      tween_ = Tween::RotateBy(o, *number, p);
      break;
    case Kind::ColorTo:
      tween_ = Tween::ColorTo(o, *color, p);
      break;
    case Kind::AlphaTo:
      tween_ = Tween::AlphaTo(o, *number, p);
      break;
    case Kind::ShakePosition:
      tween_ = Tween::ShakePosition(o, AllAxes(axes), p);
      break;
    case Kind::ShakeRotation:
      tween_ = Tween::ShakeRotation(o, *number, p);
      break;
    case Kind::ShakeScale:
      tween_ = Tween::ShakeScale(o, AllAxes(axes), p);
      break;
    case Kind::PunchPosition:
      tween_ = Tween::PunchPosition(o, AllAxes(axes), p);
      break;
    case Kind::PunchScale:
      tween_ = Tween::PunchScale(o, AllAxes(axes), p);
      break;
  }
}

}  // namespace halvion
