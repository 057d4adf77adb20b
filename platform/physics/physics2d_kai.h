#pragma once
// The line cast the game's shots and AIs use to count what lies between two points.
#include <span>

#include "platform/physics/raycast_hit.h"

namespace halvion {

struct Physics2DKai {
  // The buffer size the game's casts use.
  static constexpr int kBufferSize = 5;

  // Every collider the segment crosses in the current world, nearest first, at most
  // kBufferSize of them written to `hits`; returns how many. A collider holding `from`
  // counts at distance 0; triggers count unless Physics2D::queriesHitTriggers is off.
  static int LinecastNonAlloc(Vector2 from, Vector2 to, RaycastHit2D* hits, int layerMask = kAllLayers);
  // The same into a buffer of any size.
  static int LinecastNonAlloc(Vector2 from, Vector2 to, std::span<RaycastHit2D> hits,
                              int layerMask = kAllLayers);
};

}  // namespace halvion
