#include "ui/class_tool_scene.h"

#include "platform/log.h"
#include "platform/scene/world.h"
#include "ui/button_state.h"
#include "ui/class_tool_buttons.h"
#include "ui/fade_camera.h"

namespace halvion::ClassTool {
namespace {

// The run's fade camera; made from its template when no scene brought one.
FadeCamera* Fader(World& world) {
  FadeCamera* found = nullptr;
  for (FadeCamera* c : world.FindObjectsOfType<FadeCamera>(true))
    if (c->gameObject().persistent()) found = c;
  if (!found) world.Instantiate("FadeCamera");
  return found ? found : FadeCamera::Instance();
}

}  // namespace

void LoadLevel(const std::string& name) {
  World* world = World::Current();
  if (!world) return;
  ClearButton();
  FadeFlag = true;
  FadeCamera* fader = Fader(*world);
  if (!fader) {
    // Without a fade the change still happens: a game stuck behind FadeFlag would take no input.
    Log::Warning("no fade camera: scene \"" + name + "\" loads without a fade");
    world->LoadScene(name);
    FadeFlag = false;
    ButtonVisible = true;
    return;
  }
  Ref<FadeCamera> camera(fader);
  fader->FadeOut(kFadeTime, [camera, name] {
    FadeCamera* f = camera.get();
    if (!f) return;
    f->world().LoadScene(name);
    f->FadeIn(kFadeTime, [] {
      FadeFlag = false;
      ButtonVisible = true;
    });
  });
}

}  // namespace halvion::ClassTool
