#pragma once
// Turns an outline into convex pieces that Box2D's polygon shape accepts: at most
// b2_maxPolygonVertices (8) corners, corners apart by more than the weld distance and a
// real area. Box2D asserts (and aborts) on anything less, so every polygon goes through here.
#include <string>
#include <vector>

#include "platform/math.h"

namespace halvion::physics {

using Outline = std::vector<Vector2>;

// Twice the signed area; positive for counter-clockwise outlines.
float SignedArea2(const Outline& points);
bool IsConvex(const Outline& points);
// True when b2PolygonShape::Set takes these points without asserting.
bool UsableByBox2D(const Outline& piece);

// Pieces covering a simple outline (either winding). Repeated and in-line corners are
// dropped first; a convex outline of up to 8 corners stays one piece, anything else is
// cut into triangles by ear clipping. Pieces too small for Box2D are left out. When the
// outline cannot be used whole (too few corners, self-crossing), `problem` says why.
std::vector<Outline> SplitIntoConvex(const Outline& outline, std::string* problem = nullptr);

}  // namespace halvion::physics
