/*
 * Keeps a beam on the unit that fired it until its scale tween completes or its life time runs
 * out, whichever comes first. Contacts pass through struck_ before the base class handles them.
 */
#include "battle/shots/laser.h"

#include <nlohmann/json.hpp>

#include "battle/shots/parent_craft.h"
#include "platform/scene/collision.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace halvion {

namespace {
constexpr float kFocusAhead = 1;  // the camera looks this far in front of the unit
}

void laser::SetUp() {
  StartVanishing();
  // The looping styles never complete: the beam's life time still ends it.
  StartCoroutine(WaitAndOver());
  // Placed at once, so the beam does not wait for its first Update to be on the unit.
  Follow();
}

void laser::StartVanishing() {
  TweenParams p{.easetype = EaseType::easeInOutBounce, .onComplete = [this] { CompleteHandler(); }};
  GameObject& g = gameObject();
  // Styles 0 and 1 play once, so the beam goes after 0.6 or 0.2 s through CompleteHandler.
  switch (anm) {
    case 0:
      p.time = 0.6f;
      Tween::ScaleTo(g, Axes{.y = 0.0f}, p);
      break;
    case 1:
      p.time = 0.2f;
      Tween::ScaleTo(g, Axes{.x = 0.0f}, p);
      break;
    case 2:
      p.time = 1.2f;
      p.looptype = LoopType::pingPong;
      Tween::ScaleTo(g, Axes{.x = 0.0f}, p);
      break;
    case 3:
      p.time = 0.5f;
      p.looptype = LoopType::pingPong;
      // The width swings between its starting value and 0.8, so unlike style 2 it does not head
      // for 0.
      Tween::ScaleTo(g, Axes{.x = 0.8f}, p);
      break;
    default:
      break;
  }
}

void laser::OnTriggerEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject.get();
  if (!other) return;
  for (const Ref<GameObject>& s : struck_)
    if (s.get() == other) return;
  // Recorded before the base class handles the contact, so the same object entering again during
  // that handling is already filtered.
  struck_.push_back(other);
  commonShot::OnTriggerEnter2D(c);
}

void laser::CompleteHandler() { world().Destroy(&gameObject()); }

void laser::Follow() {
  baseUnit* unit = parent.get();
  // Once the unit is gone or no longer alive, the beam stays where it last was.
  if (!unit || !unit->alive()) return;
  Transform& t = transform();
  t.SetPosition(unit->transform().position());
  t.SetRotation(unit->transform().rotation());
}

void laser::Update() {
  Follow();
  // Follow serves any kind of unit, but the camera moves only for a craft.
  if (ball* craft = shots::ParentCraft(*this)) shots::FocusAhead(*craft, kFocusAhead);
}

void laser::DumpState(nlohmann::json& out) const {
  out["anm"] = anm;
  Vector3 s = transform().localScale;
  out["scale"] = {s.x, s.y};
}

}  // namespace halvion
