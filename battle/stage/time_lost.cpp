/*
 * Takes a timed object through Waiting, Shown and Gone. Awake hides it and Start sets up its
 * movement; Update then waits for the fight and starts Appear, which does the timing and the later
 * state changes.
 */
#include "battle/stage/time_lost.h"

#include "battle/units/battle_host.h"
#include "platform/render/camera.h"
#include "platform/render/renderable.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

namespace {
constexpr float kShrinkTime = 0.7f;
constexpr float kSwayTime = 1.7f;
}  // namespace

void TimeLost::Bind(ComponentRegistry& registry) {
  registry.Register<TimeLost>("TimeLost")
      .Field("startTime", &TimeLost::startTime)
      .Field("time", &TimeLost::time)
      .Field("effect", &TimeLost::effect);
}

const char* TimeLost::StateName(State s) {
  switch (s) {
    case State::Shown:
      return "shown";
    case State::Gone:
      return "gone";
    case State::Waiting:
      break;
  }
  return "waiting";
}

void TimeLost::ShowRenderers(bool on) {
  for (Renderable* r : gameObject().GetComponentsInChildren<Renderable>(true)) r->SetEnabled(on);
}

// Only the renderers are switched off. The object itself stays active, because Update has to run
// to notice that the fight has begun.
void TimeLost::Awake() { ShowRenderers(false); }

void TimeLost::Start() {
  GameObject& g = gameObject();
  Transform& t = transform();
  // Puts the object at one end at once, then swings it between both ends in local x, 1.7 s each
  // way.
  auto sway = [&](float from, float to) {
    t.localPosition.x = from;
    Tween::MoveTo(g, Axes{.x = to}, {.time = kSwayTime, .looptype = LoopType::pingPong, .islocal = true});
  };
  switch (effect) {
    case 1:
      t.localScale = {2, 2, 1};
      Tween::ScaleTo(g, Vector3{1, 1, 1}, {.time = kShrinkTime});
      break;
    case 2:
      sway(-7, 7);
      break;
    case 3:
      sway(7, -7);
      break;
    case 4:
      sway(-8, 2);
      break;
    default:
      break;
  }
}

void TimeLost::Update() {
  if (state_ != State::Waiting) return;
  BattleHost* host = FindBattleHost(world());
  if (!host || !host->Fighting()) return;
  // Starting the coroutine on the first fighting frame makes startTime count from the battle's
  // start, not from loading; the flag keeps later frames from starting it again.
  if (!started_) {
    started_ = true;
    StartCoroutine(Appear());
  }
  // Effect 4 takes the camera's height while it waits and keeps the x that its sway sets. The
  // state check above ends this once the object is shown.
  if (effect == 4) {
    Camera* cam = host->BattleCamera();
    Vector3 p = transform().position();
    transform().SetPosition({p.x, cam ? cam->transform().position().y : p.y, 0});
  }
}

Routine TimeLost::Appear() {
  co_await Wait{startTime};
  ShowRenderers(true);
  state_ = State::Shown;
  co_await Wait{time};
  state_ = State::Gone;
  gameObject().SetActive(false);
}

}  // namespace halvion
