/*
 * Plays one canned tween on a sprite and tracks the mouse button over it. Start picks the
 * animation once from `pattern`, so changing that field later has no effect. Update then reads the
 * press and glides toward `goPos` each frame. Press detection needs both the sprite renderer and
 * the camera that Awake looks up; with either missing, Push and OnePush stay false while the glide
 * still works.
 */
#include "ui/yubi.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

void yubi::Awake() {
  sr = gameObject().GetComponent<SpriteRenderer>();
  if (GameObject* o = world().Find("Camera")) camera = o->GetComponent<Camera>();
}

void yubi::Start() { Play(pattern); }

void yubi::SetValue(float alpha) {
  if (SpriteRenderer* r = sr.get()) r->color = {alpha, alpha, alpha, alpha};
}

void yubi::CompleteHandler() { world().Destroy(&gameObject()); }

void yubi::Play(int number) {
  using E = EaseType;
  using L = LoopType;
  GameObject& o = gameObject();
  Transform& t = transform();
  // Position and scale are read before any pattern changes them, so offsets and end points are
  // relative to where the scene placed the guide.
  const Vector3 rest = t.position();
  const Vector3 s = t.localScale;
  auto fade = [this](float from, float to, float time) {
    Tween::ValueTo(gameObject(), from, to, {.time = time}, [this](float v) { SetValue(v); });
  };
  switch (number) {
    case 0:  // tap
      Tween::AlphaTo(o, 0.6f, {.time = 0.7f, .easetype = E::easeOutBounce, .looptype = L::pingPong});
      Tween::MoveFrom(o, rest + Vector3{-0.1f, -0.2f, 0},
                      {.time = 0.7f, .easetype = E::easeOutCubic, .looptype = L::loop});
      break;
    case 1:  // wipe
      // Replaces the scene-set scale: the width closes from 12 to 0 while the height stays at 29.
      t.localScale = {12, 29, 1};
      Tween::ScaleTo(o, Vector3{0, 29, 1}, {.time = 0.7f, .easetype = E::easeInOutCirc});
      break;
    case 2:
      t.SetPosition(rest + Vector3{-4, 0, 0});
      // The end x is 1.3 wherever the guide rests; only the start follows the rest position, 4
      // units to its left.
      Tween::MoveTo(o, Axes{.x = 1.3f}, {.time = 1.7f, .easetype = E::easeOutBounce});
      break;
    case 3:
      fade(0, 1, 1.0f);
      break;
    case 4:   // slide in from the left
    case 14:  // from the right
      // With a rest x of 2, pattern 4 starts at -2 and pattern 14 at 6, and both end at 2. The
      // jump comes before the delay, so the guide waits at the offset place.
      t.SetPosition(rest + Vector3{number == 4 ? -4.0f : 4.0f, 0, 0});
      Tween::MoveTo(o, Axes{.x = rest.x},
                    {.time = 1.7f, .delay = static_cast<float>(delay), .easetype = E::easeOutCubic});
      break;
    case 5:  // pulse
      t.localScale = {2, 2, 1};
      Tween::AlphaTo(o, 0.1f, {.time = 1.7f, .looptype = L::pingPong});
      Tween::ScaleTo(o, Vector3{1, 1, 1}, {.time = 1.7f, .easetype = E::easeInOutCirc, .looptype = L::loop});
      break;
    case 6:
      fade(0.1f, 1, 1.2f);
      break;
    case 7:  // breathe
      Tween::ScaleTo(o, Vector3{s.x + 0.003f, s.y + 0.01f, s.z},
                     {.time = 1.7f, .easetype = E::easeInExpo, .looptype = L::pingPong});
      break;
    case 8:
      Tween::ScaleTo(o, Vector3{s.x + 0.01f, s.y + 0.01f, s.z},
                     {.time = 1.7f, .easetype = E::easeOutSine, .looptype = L::pingPong});
      break;
    case 9:   // nudge left
    case 10:  // down
    case 11:  // right
    {
      // Growth and nudge both last 0.9 s and loop, which keeps them in step.
      Tween::ScaleTo(o, Axes{.x = s.x + 0.1f, .y = s.y + 0.1f},
                     {.time = 0.9f, .easetype = E::easeOutSine, .looptype = L::loop});
      const TweenParams back{.time = 0.9f, .easetype = E::easeOutCubic, .looptype = L::loop};
      if (number == 10)
        Tween::MoveFrom(o, Axes{.y = rest.y - 0.4f}, back);
      else
        Tween::MoveFrom(o, Axes{.x = rest.x + (number == 9 ? -0.2f : 0.2f)}, back);
      break;
    }
    case 12:  // blink
      Tween::AlphaTo(o, 0.1f, {.time = 1.7f, .looptype = L::pingPong});
      break;
    case 15:  // fly out to the right, then go
    case 16:  // to the left
      // The guide is destroyed from onComplete, so it goes only after travelling its 8 units.
      Tween::MoveTo(o, Axes{.x = rest.x + (number == 15 ? 8.0f : -8.0f)},
                    {.time = 1.7f, .easetype = E::easeInCubic, .onComplete = [this] { CompleteHandler(); }});
      break;
    case 17:  // shrink
      t.localScale = {5, 5, 1};
      Tween::ScaleTo(o, Vector3{2, 2, 2}, {.time = 1.7f, .easetype = E::easeInOutCirc});
      break;
    default:  // 13 and anything else: none
      break;
  }
}

void yubi::Update() {
  // Push is rebuilt from false each frame, so its old value is saved here to tell a new press from
  // a continued one.
  const bool before = Push;
  Push = false;
  SpriteRenderer* r = sr.get();
  Camera* view = camera.get();
  if (r && view) {
    if (Input::GetMouseButton(0)) {
      Vector3 p = Input::mousePosition();
      p.z = 0;
      const Vector3 at = view->ScreenToWorldPoint(p);
      // Being outside while the button is down sets the lock, so dragging onto the guide is no
      // press. Dragging off it locks too, and coming back counts only after a release.
      if (!r->bounds().Contains2D({at.x, at.y}))
        sridLock = true;
      else if (!sridLock)
        Push = true;
    } else {
      sridLock = false;
    }
  } else {
    sridLock = false;
  }
  // Each frame covers a deltaTime share of the remaining distance, so the glide slows near the
  // target: 5 units away, a 0.02 s frame moves it 0.1.
  if (goPos != Vector3{0, 0, 0})
    transform().SetPosition(transform().position() + (goPos - transform().position()) * Time::deltaTime());
  OnePush = Push && !before;
}

}  // namespace halvion
