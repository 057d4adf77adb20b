#include "platform/physics/polygon_split.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace halvion::physics {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Box2D welds corners closer than half the linear slop; stay clear of that.
constexpr float kMinCornerGap = b2_linearSlop;
// Box2D asserts when a polygon's area is below b2_epsilon; slivers this thin are useless anyway.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

// Drops corners that repeat their neighbour or lie on the line through their neighbours.
Outline Clean(const Outline& in) {
  Outline pts;
  for (Vector2 p : in)
    if (pts.empty() || Vector2::Distance(pts.back(), p) > kMinCornerGap) pts.push_back(p);
  while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= kMinCornerGap) pts.pop_back();
  bool removed = true;
  while (removed && pts.size() >= 3) {
    removed = false;
    for (size_t i = 0; i < pts.size(); ++i) {
      Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
      // In line when the corner's offset from the chord a-c is within the weld distance.
      float chord = Vector2::Distance(a, c);
      if (chord <= kMinCornerGap || std::fabs(Cross(a, b, c)) / chord <= kMinCornerGap * 0.5f) {
        pts.erase(pts.begin() + static_cast<long>(i));
        removed = true;
        break;
      }
    }
  }
  return pts;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so no ear swallows them.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Proper crossing of segments ab and cd (touching ends do not count).
bool Cross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const Outline& pts) {
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (Cross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
    }
  return false;
}

}  // namespace

float SignedArea2(const Outline& points) {
  float area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    Vector2 a = points[i], b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

bool IsConvex(const Outline& points) {
  if (points.size() < 3) return false;
  float sign = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    float c = Cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]);
    if (c == 0) continue;
    if (sign == 0) sign = c;
    if ((c > 0) != (sign > 0)) return false;
  }
  return sign != 0;
}

bool UsableByBox2D(const Outline& piece) {
  if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < piece.size(); ++i)
    for (size_t j = i + 1; j < piece.size(); ++j)
      if (Vector2::Distance(piece[i], piece[j]) <= kMinCornerGap) return false;
  return std::fabs(SignedArea2(piece)) * 0.5f > kMinArea && IsConvex(piece);
}

std::vector<Outline> SplitIntoConvex(const Outline& outline, std::string* problem) {
  std::vector<Outline> pieces;
  Outline pts = Clean(outline);
  if (pts.size() < 3) {
    if (problem) *problem = "needs at least 3 corners that are apart and not in one line";
    return pieces;
  }
  if (CrossesItself(pts)) {
    if (problem) *problem = "crosses itself";
    return pieces;
  }
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (pts.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(pts)) {
    if (UsableByBox2D(pts))
      pieces.push_back(pts);
    else if (problem)
      *problem = "is too small";
    return pieces;
  }
  // Ear clipping: cut off a convex corner whose triangle holds no other corner, repeat.
  std::vector<size_t> left(pts.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  bool skippedSmall = false;
  while (left.size() > 3) {
    bool cut = false;
    for (size_t i = 0; i < left.size(); ++i) {
      size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (size_t j : left)
        if (j != ia && j != ib && j != ic && InTriangle(pts[j], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      Outline tri{a, b, c};
      if (UsableByBox2D(tri))
        pieces.push_back(std::move(tri));
      else
        skippedSmall = true;
      left.erase(left.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) {
      // Only rounding on nearly touching edges gets here.
      if (problem) *problem = "could not be cut into pieces";
      return pieces;
    }
  }
  Outline last{pts[left[0]], pts[left[1]], pts[left[2]]};
  if (UsableByBox2D(last))
    pieces.push_back(std::move(last));
  else
    skippedSmall = true;
  if (skippedSmall && problem) *problem = "has parts too thin to collide; they were left out";
  return pieces;
}

}  // namespace halvion::physics
