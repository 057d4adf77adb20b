/*
 * Turns the enabled state of a component on the fade camera's object into fades: OnEnable
 * uncovers, OnDisable covers, and both go through Run. The static functions reach that component
 * through Get, so even a read can add it.
 */
#include "ui/fade_switch.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/fade_camera.h"

namespace halvion {

FadeSwitch* FadeSwitch::Get() {
  FadeCamera* fader = FadeCamera::Instance();
  if (!fader) return nullptr;
  if (auto* existing = fader->GetComponent<FadeSwitch>()) return existing;
  return fader->gameObject().AddComponent<FadeSwitch>();
}

bool FadeSwitch::IsFadeIn() {
  FadeSwitch* s = Get();
  return s && s->enabled();
}

void FadeSwitch::SetIsFadeIn(bool on) {
  if (FadeSwitch* s = Get()) s->SetEnabled(on);
}

float FadeSwitch::FadeTime() {
  FadeSwitch* s = Get();
  return s ? s->time : 0;
}

// Takes effect with the next fade; one already running keeps the length it was given.
void FadeSwitch::SetFadeTime(float seconds) {
  if (FadeSwitch* s = Get()) s->time = seconds;
}

void FadeSwitch::OnEnable() { Run(true); }
void FadeSwitch::OnDisable() { Run(false); }

void FadeSwitch::Run(bool uncover) {
  if (!alive()) return;  // going with its object
  FadeCamera* fader = GetComponent<FadeCamera>();
  if (!fader) return;
  // World and controller are looked up when the fade ends, not when it starts, as the scene may
  // have changed meanwhile.
  auto done = [] {
    World* world = World::Current();
    GameObject* controller = world ? world->FindWithTag("GameController") : nullptr;
    if (controller) controller->Send<FadeFinishedHandler>([](FadeFinishedHandler& h) { h.FadeFinished(); });
  };
  if (uncover)
    fader->FadeIn(time, done);
  else
    fader->FadeOut(time, done);
}

}  // namespace halvion
