/*
 * Runs a shot as a timed script on the unit that fired it. SetUp hides the shot's own sprite and
 * starts Spray, which steps the owner's picture index and attaches the effect, while Update keeps
 * offering the view point.
 */
#include "battle/stage/pail.h"

#include "battle/units/ball.h"
#include "battle/units/spawn.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/resources_data.h"

namespace halvion {

void pail::SetUp() {
  if (SpriteRenderer* sr = mySr.get()) sr->SetEnabled(false);
  StartCoroutine(Spray());
}

void pail::Update() {
  if (auto* owner = dynamic_cast<ball*>(parent.get()))
    owner->SetViewPoint(owner->transform().position() +
                        ClassTool::AddArrow3d(owner->transform().rotation(), 1));
}

Routine pail::Spray() {
  // The owner is looked up again on each call, as it may be gone after a wait.
  auto frame = [this](int f) {
    if (auto* owner = dynamic_cast<ball*>(parent.get())) owner->anmSitei = f;
  };
  co_await Wait{0.2f};
  frame(0);
  co_await Wait{0.8f};
  frame(1);
  co_await Wait{0.1f};
  frame(2);
  co_await Wait{0.1f};
  frame(-1);
  // The spray hangs on the owner, not on this object, so it lives out its 3 s although
  // CompleteHandler removes the shot right away, about 1.2 s after SetUp.
  if (auto* owner = parent.get())
    if (resourcesData* res = resourcesData::GetInstance())
      if (GameObject* spray =
              battle::SpawnAttached(res->pailPrefab, owner->transform(), {0, -0.2f, -1}, true))
        world().Destroy(spray, kSprayLife);
  CompleteHandler();
}

void pail::CompleteHandler() {
  if (GameObject* trail = EffectObj.get()) world().Destroy(trail);
  world().Destroy(&gameObject());
}

}  // namespace halvion
