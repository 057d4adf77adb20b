/*
 * Turns each tween request into an action plus its params and hands both to the Tweens system of
 * the object's world. The Vector3 overloads fill all three axes and forward to the Axes overloads,
 * which build the action; Start then finds the system and returns the new id, or 0 when nothing
 * was started. Calls that take an object use that object's world, while calls that take only an id
 * use the current world.
 */
#include "platform/tween/tween.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion::Tween {
namespace {
using Mode = TweenActions::Mode;

// Returns null when the world has no Tweens system, so callers must check the result.
Tweens* SystemOf(GameObject& object) {
  Tweens* tweens = object.world().GetSystem<Tweens>();
  if (!tweens) {
    // One flag serves every object and world for the whole run, so only the first miss is logged,
    // with the name of the object it happened on. Later misses show up only as id 0.
    static bool warned = false;
    if (!warned) Log::Warning("tween on \"" + object.name + "\" skipped: the world has no Tweens system");
    warned = true;
  }
  return tweens;
}

TweenId Start(GameObject& object, std::unique_ptr<TweenAction> action, const TweenParams& params) {
  Tweens* tweens = SystemOf(object);
  // Without a system the action is still owned here and is freed on return; none of its methods
  // has run, so the object keeps its values.
  return tweens ? tweens->Add(object, std::move(action), params) : 0;
}

// An id doesn't tell which world it belongs to, so the lookup goes through World::Current(), which
// may be null.
Tweens* CurrentSystem() {
  World* world = World::Current();
  return world ? world->GetSystem<Tweens>() : nullptr;
}
}  // namespace

TweenId MoveTo(GameObject& o, Vector3 target, const TweenParams& p) {
  return MoveTo(o, Axes::All(target), p);
}
TweenId MoveTo(GameObject& o, Axes target, const TweenParams& p) {
  // The action gets islocal when it is built because its Begin and Apply receive no params. The
  // system still gets the full params for timing and callbacks.
  return Start(o, TweenActions::Move(target, Mode::to, p.islocal), p);
}
TweenId MoveFrom(GameObject& o, Vector3 from, const TweenParams& p) {
  return MoveFrom(o, Axes::All(from), p);
}
TweenId MoveFrom(GameObject& o, Axes from, const TweenParams& p) {
  return Start(o, TweenActions::Move(from, Mode::from, p.islocal), p);
}
TweenId MoveBy(GameObject& o, Vector3 amount, const TweenParams& p) {
  return MoveBy(o, Axes::All(amount), p);
}
TweenId MoveBy(GameObject& o, Axes amount, const TweenParams& p) {
  return Start(o, TweenActions::Move(amount, Mode::by, p.islocal), p);
}
TweenId MoveAlongPath(GameObject& o, std::vector<Vector3> points, const TweenParams& p) {
  // An empty path is refused before an action exists. A single point is accepted; with moveToPath
  // the object's own position supplies the start of the curve.
  if (points.empty()) {
    Log::Warning("path tween on \"" + o.name + "\" skipped: no points");
    return 0;
  }
  return Start(o, TweenActions::Path(std::move(points), p.islocal, p.moveToPath), p);
}

TweenId ScaleTo(GameObject& o, Vector3 target, const TweenParams& p) {
  return ScaleTo(o, Axes::All(target), p);
}
TweenId ScaleTo(GameObject& o, Axes target, const TweenParams& p) {
  // No islocal here: scale tweens work on the local scale whatever the params say.
  return Start(o, TweenActions::Scale(target, Mode::to), p);
}
TweenId ScaleFrom(GameObject& o, Vector3 from, const TweenParams& p) {
  return ScaleFrom(o, Axes::All(from), p);
}
TweenId ScaleFrom(GameObject& o, Axes from, const TweenParams& p) {
  return Start(o, TweenActions::Scale(from, Mode::from), p);
}
TweenId ScaleBy(GameObject& o, Vector3 factor, const TweenParams& p) {
  return ScaleBy(o, Axes::All(factor), p);
}
TweenId ScaleBy(GameObject& o, Axes factor, const TweenParams& p) {
  // The factor multiplies the scale, so 1 keeps an axis as it is and 0 shrinks it to nothing. A
  // scale of 2 with a factor of 1.5 ends at 3.
  return Start(o, TweenActions::Scale(factor, Mode::by), p);
}

TweenId RotateTo(GameObject& o, float degrees, const TweenParams& p) {
  return Start(o, TweenActions::Rotate(degrees, Mode::to, p.islocal), p);
}
TweenId RotateFrom(GameObject& o, float degrees, const TweenParams& p) {
  return Start(o, TweenActions::Rotate(degrees, Mode::from, p.islocal), p);
}
TweenId RotateBy(GameObject& o, float degrees, const TweenParams& p) {
  return Start(o, TweenActions::Rotate(degrees, Mode::by, p.islocal), p);
}

TweenId ColorTo(GameObject& o, Color target, const TweenParams& p) {
  // All four channels are set, so the target's alpha is applied as well; a colour with a = 1 also
  // fades a transparent object in.
  return Start(o, TweenActions::Color({target.r, target.g, target.b, target.a}, p.includeChildren), p);
}
TweenId AlphaTo(GameObject& o, float alpha, const TweenParams& p) {
  // Only the alpha channel is filled. The empty r, g and b tell the action to leave those to
  // whatever else drives them.
  return Start(o, TweenActions::Color({.a = alpha}, p.includeChildren), p);
}

TweenId ValueTo(GameObject& o, float from, float to, const TweenParams& p,
                std::function<void(float)> onValue) {
  return Start(o, TweenActions::Value(from, to, std::move(onValue)), p);
}

TweenId ShakePosition(GameObject& o, Vector3 amount, const TweenParams& p) {
  return Start(o, TweenActions::ShakePosition(amount, p.islocal), p);
}
TweenId ShakeRotation(GameObject& o, float degrees, const TweenParams& p) {
  return Start(o, TweenActions::ShakeRotation(degrees, p.islocal), p);
}
TweenId ShakeScale(GameObject& o, Vector3 amount, const TweenParams& p) {
  return Start(o, TweenActions::ShakeScale(amount), p);
}
TweenId PunchPosition(GameObject& o, Vector3 amount, const TweenParams& p) {
  return Start(o, TweenActions::PunchPosition(amount, p.islocal), p);
}
TweenId PunchScale(GameObject& o, Vector3 amount, const TweenParams& p) {
  return Start(o, TweenActions::PunchScale(amount), p);
}

void Stop(GameObject& o) {
  // Goes around SystemOf on purpose of silence: with no system there is nothing to stop, and no
  // warning is logged.
  if (Tweens* t = o.world().GetSystem<Tweens>()) t->Stop(o);
}
void Stop(GameObject& o, std::string_view name) {
  if (Tweens* t = o.world().GetSystem<Tweens>()) t->Stop(o, name);
}
void Stop(TweenId id) {
  if (Tweens* t = CurrentSystem()) t->Stop(id);
}
int Count(GameObject& o) {
  Tweens* t = o.world().GetSystem<Tweens>();
  return t ? t->Count(o) : 0;
}
bool IsRunning(TweenId id) {
  Tweens* t = CurrentSystem();
  // False covers an unknown id as well as a missing world or system, so it can be asked at any
  // time.
  return t && t->IsRunning(id);
}

}  // namespace halvion::Tween
