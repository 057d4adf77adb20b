/*
 * Stateless calculations for the HUD: colour contrast, caption strings and the placing of arrows
 * and message boxes. Positions are measured from the screen's middle and sizes are half extents,
 * so callers must convert to that form first. The two placing functions for boxes return a shift
 * to add, not a final position.
 */
#include "battle/hud/hud_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace halvion::hud {

namespace {
// Undoes the sRGB curve, straight near black and a power above it: 0.5 becomes about 0.214.
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  // The larger luminance goes on top, so argument order does not matter. The 0.05 keeps the
  // divisor above 0: white and black give 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color under) {
  auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

std::string OfMax(float value, float max) {
  // Life is a float; a sliver above 0 still reads as 1 so a living craft never shows 0.
  int v = static_cast<int>(std::ceil(std::max(value, 0.0f)));
  // The maximum is rounded up too, so 0.2 of 99.5 reads "1/100".
  return std::to_string(v) + "/" + std::to_string(static_cast<int>(std::ceil(max)));
}

std::string ButtonCaption(int apCost, const std::string& key, bool showKey) {
  std::string s = apCost > 0 ? std::to_string(apCost) + " AP" : "";
  if (showKey && !key.empty()) s += (s.empty() ? "[" : "  [") + key + "]";
  return s;
}

std::optional<EdgeArrow> ArrowToward(Vector2 p, Vector2 half, float margin) {
  if (std::abs(p.x) <= half.x && std::abs(p.y) <= half.y) return std::nullopt;
  Vector2 inner{std::max(half.x - margin, 0.0f), std::max(half.y - margin, 0.0f)};
  // Scale the direction until it meets the inner rectangle.
  float sx = p.x != 0 ? inner.x / std::abs(p.x) : INFINITY;
  // An axis with no offset sets no limit. With half {8, 5}, margin 1 and p {14, 4}, inner is {7,
  // 4}, the scales are 0.5 and 1, and the arrow sits at {7, 2}.
  float sy = p.y != 0 ? inner.y / std::abs(p.y) : INFINITY;
  float s = std::min(sx, sy);
  EdgeArrow a;
  a.position = {p.x * s, p.y * s};
  // The negated x makes the angle counter-clockwise from up: an enemy straight to the right gives
  // -90.
  a.heading = std::atan2(-p.x, p.y) * 57.29578f;
  return a;
}

}  // namespace halvion::hud

namespace halvion::hud {

bool Overlap(const Box& a, const Box& b) {
  // Strict comparison: boxes that only touch do not overlap.
  return std::abs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
         std::abs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
}

Vector2 ClearOf(const Box& fresh, const std::vector<Box>& taken, float gap) {
  constexpr int kSpots = 6;  // past them the message keeps the last spot
  float step = 2 * fresh.half.y + gap;
  for (int k = 0; k < kSpots; ++k) {
    Box b{{fresh.centre.x, fresh.centre.y + k * step}, fresh.half};
    bool clear = true;
    for (const Box& t : taken) clear = clear && !Overlap(b, t);
    if (clear) return {0, k * step};
  }
  return {0, kSpots * step};
}

Vector2 InsideOf(const Box& box, Vector2 half, float margin) {
  auto axis = [margin](float centre, float extent, float room) {
    const float reach = room - margin - extent;  // farthest the centre may be from the middle
    // With no room the shift goes to the middle; this also keeps the clamp's lower bound from
    // passing its upper one.
    if (reach <= 0) return -centre;
    return std::clamp(centre, -reach, reach) - centre;
  };
  return {axis(box.centre.x, box.half.x, half.x), axis(box.centre.y, box.half.y, half.y)};
}

}  // namespace halvion::hud
