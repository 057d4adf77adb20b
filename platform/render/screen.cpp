/*
 * Answers game code from the current world's renderer, looked up anew on each call. Without a
 * world or a renderer the sizes are the defaults, fullScreen is false and SetResolution does
 * nothing.
 */
#include "platform/render/screen.h"

#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace halvion::Screen {
namespace {
Renderer* CurrentRenderer() {
  World* world = World::Current();
  return world ? world->GetSystem<Renderer>() : nullptr;
}
}  // namespace

int width() {
  Renderer* r = CurrentRenderer();
  return r ? r->width() : kDefaultWidth;
}

int height() {
  Renderer* r = CurrentRenderer();
  return r ? r->height() : kDefaultHeight;
}

bool fullScreen() {
  Renderer* r = CurrentRenderer();
  return r && r->fullScreen();
}

void SetResolution(int w, int h, bool full) {
  if (Renderer* r = CurrentRenderer()) r->SetResolution(w, h, full);
}

}  // namespace halvion::Screen
