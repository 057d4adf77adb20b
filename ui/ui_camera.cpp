#include "ui/ui_camera.h"

#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace halvion {

Camera* CameraDrawing(int layer) {
  Camera* main = Camera::main();
  auto draws = [layer](const Camera* c) { return c && ((c->cullingMask >> layer) & 1u); };
  if (draws(main)) return main;
  // The first in depth order (creation order among equals) that draws the layer, found in one
  // walk: this is asked every frame, and sorting every camera for it cost more than the rest.
  World* world = World::Current();
  if (!world) return main;
  Camera* first = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>())
    if (draws(c) && (!first || c->depth < first->depth)) first = c;
  return first ? first : main;
}

}  // namespace halvion
