/*
 * Counts the colliders on a line through the current world's Physics2D; without a world the result
 * is 0 and hits stays untouched.
 */
#include "platform/physics/physics2d_kai.h"

#include "platform/physics/physics2d.h"
#include "platform/scene/world.h"

namespace halvion {

int Physics2DKai::LinecastNonAlloc(Vector2 from, Vector2 to, RaycastHit2D* hits, int layerMask) {
  if (!hits) return 0;
  // A bare pointer carries no size, so the caller must provide room for kBufferSize (5) entries.
  return LinecastNonAlloc(from, to, std::span<RaycastHit2D>(hits, kBufferSize), layerMask);
}

int Physics2DKai::LinecastNonAlloc(Vector2 from, Vector2 to, std::span<RaycastHit2D> hits, int layerMask) {
  World* world = World::Current();
  if (!world) return 0;
  // A world without physics has no colliders to find.
  Physics2D* physics = Physics2D::Find(*world);
  return physics ? physics->LinecastAll(from, to, hits, layerMask) : 0;
}

}  // namespace halvion
