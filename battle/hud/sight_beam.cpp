/*
 * Keeps a second line, a child of its own object, in step with the line beside it, copying points
 * and look each frame with a larger width and lower alpha. The child is made on first need.
 */
#include "battle/hud/sight_beam.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
Color Fainter(Color c) { return {c.r, c.g, c.b, c.a * sightBeam::kHaloAlpha}; }
}  // namespace

void sightBeam::LateUpdate() {
  if (!line_) line_ = GetComponent<LineRenderer>();
  LineRenderer* line = line_.get();
  if (!line) return;
  if (!halo_) {
    GameObject* o = world().CreateGameObject("sightHalo", &transform());
    if (!o) return;
    o->SetLayer(gameObject().layer());
    auto* h = o->AddComponent<LineRenderer>();
    h->sortingLayerName = line->sortingLayerName;
    // One order lower in the same layer puts the halo behind the line.
    h->sortingOrder = line->sortingOrder - 1;
    halo_ = h;
  }
  LineRenderer* h = halo_.get();
  // Set before the early return, so the halo goes off together with the line.
  h->SetEnabled(line->enabled());
  if (!line->enabled()) return;
  h->points = line->points;
  h->useWorldSpace = line->useWorldSpace;
  h->SetWidth(line->startWidth * kHaloWidth, line->endWidth * kHaloWidth);
  h->SetColors(Fainter(line->startColor), Fainter(line->endColor));
}

}  // namespace halvion
