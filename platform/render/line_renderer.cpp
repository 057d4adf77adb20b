/*
 * Draws a line as one coloured quad per pair of neighbouring points. Draw first turns the points
 * into frame pixels, then measures the distance along them, and from that share of the length
 * blends each quad's width and colour at both ends.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_context.h"
#include "platform/scene/transform.h"

namespace halvion {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) points[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points[index] : Vector3{};
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  std::vector<Vector2> px;
  px.reserve(points.size() + 1);
  const Transform& t = transform();
  for (const Vector3& p : points) px.push_back(ctx.ToFrame(useWorldSpace ? p : t.TransformPoint(p)));
  // The closing point is a copy of the first but lies at share 1, so end width and colour meet the
  // start ones there.
  if (loop) px.push_back(px.front());

  // Colour and width follow the distance along the line.
  std::vector<float> along(px.size(), 0.f);
  for (size_t i = 1; i < px.size(); ++i) along[i] = along[i - 1] + Vector2::Distance(px[i - 1], px[i]);
  const float total = along.back();
  const float ppu = ctx.view().pixelsPerUnit;
  const Color tint = MaterialColor();
  // Share of the line at point i: pixel points at 0, 30 and 100 along it give 0, 0.3 and 1. A line
  // of no length falls back to the index, which avoids dividing by zero.
  auto at = [&](size_t i) { return total > 0 ? along[i] / total : static_cast<float>(i) / (px.size() - 1); };

  for (size_t i = 0; i + 1 < px.size(); ++i) {
    Vector2 a = px[i], b = px[i + 1];
    Vector2 dir = (b - a).normalized();
    // Two points on the same pixel position have no direction, hence no normal to widen along.
    if (dir.sqrMagnitude() == 0) continue;
    Vector2 normal{-dir.y, dir.x};
    float ta = at(i), tb = at(i + 1);
    // Half the width in pixels, as the corners lie on both sides of the line: 0.1 units at 100
    // pixels per unit give 5.
    float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * ppu * 0.5f;
    float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * ppu * 0.5f;
    // At least a hairline, so thin lines never vanish.
    wa = std::max(wa, 0.5f);
    wb = std::max(wb, 0.5f);
    Vector2 corners[4] = {a - normal * wa, b - normal * wb, b + normal * wb, a + normal * wa};
    SDL_Color ca = ToSdlColor(Color::Lerp(startColor, endColor, ta) * tint);
    SDL_Color cb = ToSdlColor(Color::Lerp(startColor, endColor, tb) * tint);
    // Same order as the corners: a, b, b, a.
    SDL_Color colors[4] = {ca, cb, cb, ca};
    static const Vector2 kUv[4] = {};
    ctx.Quad(nullptr, corners, kUv, colors);
  }
}

}  // namespace halvion
