/*
 * Fits the battle to the window's shape: interface pieces keep their distance to the left or right
 * edge and grow on tall views, while the field camera zooms out to clear the top panel. The layout
 * functions only calculate; battleLayout applies their results to the scene. Start hangs the
 * pieces on holders and remembers authored places and sizes, and LateUpdate works from those,
 * sizing the interface camera first because the other measures are read from it.
 */
#include "battle/control/battle_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "ui/screen_scale.h"

namespace halvion {

namespace layout {
float AnchoredX(float x, Edge edge, float halfWidth) {
  return edge == Edge::Right ? halfWidth - (kReferenceHalfWidth - x) : -halfWidth + (x + kReferenceHalfWidth);
}

float HudScale(float halfWidth, float halfHeight) {
  if (!(halfWidth > 0)) return 1;
  return std::clamp(halfHeight / halfWidth / kTallestView, 1.0f, kMaxHudScale);
}

Vector2 Anchored(Vector2 at, Edge edge, float halfWidth, float halfHeight, float scale) {
  const float x = edge == Edge::Right ? halfWidth - scale * (kReferenceHalfWidth - at.x)
                                      : -halfWidth + scale * (at.x + kReferenceHalfWidth);
  // The authored heights hold in views up to 4:3; a taller one keeps their distance to its edge.
  const float band = std::min(halfHeight, halfWidth * kTallestView);
  // Heights above 0 hold to the top edge, the rest to the bottom. With scale 1, band 3 and
  // halfHeight 4, a y of 2 becomes 4 - (3 - 2) = 3 and a y of -2 becomes -3.
  const float y = at.y > 0 ? halfHeight - scale * (band - at.y) : -halfHeight + scale * (at.y + band);
  return {x, y};
}

float TopStrip(float halfWidth, float halfHeight) {
  if (!(halfHeight > 0) || halfHeight <= halfWidth * kTallestView + 1e-4f) return 0;
  const float scale = HudScale(halfWidth, halfHeight);
  const float bottom = Anchored({0, kTopPanelBottom}, Edge::Left, halfWidth, halfHeight, scale).y;
  // The cap of 0.5 keeps 1 - strip in FitField at a half or more, so the field's size at most
  // doubles.
  return std::clamp((halfHeight - bottom) / (2 * halfHeight), 0.0f, 0.5f);
}

const std::vector<Piece>& BattlePieces() {
  static const std::vector<Piece> pieces = {
      {"pr", Edge::Right},      {"sub", Edge::Right},    {"def1", Edge::Right},   {"def2", Edge::Right},
      {"puase", Edge::Right},   {"trunEnd", Edge::Left}, {"option", Edge::Left},  {"autoSw", Edge::Left},
      {"disp", Edge::Left},     {"life", Edge::Left},    {"lifeRed", Edge::Left}, {"ap", Edge::Left},
      {"lifeView", Edge::Left}, {"Score", Edge::Left},   {"def1Per", Edge::Left}, {"def2Per", Edge::Left},
      {"mara", Edge::Left},     {"t", Edge::Right},
  };
  return pieces;
}
}  // namespace layout

namespace {
// The camera that draws the interface layer: the scene's "Camera".
Camera* InterfaceCamera(World& w) {
  GameObject* o = w.Find("Camera");
  return o ? o->GetComponent<Camera>() : nullptr;
}
}  // namespace

void battleLayout::Start() {
  World& w = world();
  camera_ = InterfaceCamera(w);
  if (GameObject* o = w.Find("Main Camera"))
    if (Camera* c = o->GetComponent<Camera>()) {
      field_ = c;
      fieldSize_ = c->orthographicSize;
      fieldWritten_ = c->transform().position();
    }
  Fit();
  for (const layout::Piece& p : layout::BattlePieces()) {
    GameObject* o = w.Find(p.name);
    if (!o || o->transform().parent()) continue;
    const Vector3 at = o->transform().position();
    // The holder stands at the piece's own place before the piece is hung on it, so scaling the
    // holder grows the piece about that point.
    GameObject* holder = w.CreateGameObject(std::string(p.name) + "Holder");
    holder->SetLayer(o->layer());
    holder->transform().SetPosition(at);
    o->transform().SetParent(&holder->transform(), true);
    pieces_.push_back({holder, {at.x, at.y}, p.edge});
  }
}

void battleLayout::LateUpdate() {
  Fit();
  Camera* cam = camera_.get();
  if (!cam) return;
  const int h = Screen::height();
  if (h <= 0) return;
  const float halfHeight = cam->orthographicSize;
  const float halfWidth = halfHeight * static_cast<float>(Screen::width()) / static_cast<float>(h);
  // This runs before the early return below, because the field camera can move while the window
  // keeps its size.
  FitField(layout::TopStrip(halfWidth, halfHeight));
  if (std::fabs(halfWidth - placedFor_.x) < 1e-4f && std::fabs(halfHeight - placedFor_.y) < 1e-4f) return;
  Place(halfWidth, halfHeight);
}

void battleLayout::Fit() {
  // The interface shows the whole 9.6-unit-wide layout on a screen narrower than 960:544, as
  // the other screens do, so the stage select and the pause menu fit a tablet.
  if (Camera* cam = camera_.get())
    cam->orthographicSize = FittedOrthographicSize(Screen::width(), Screen::height());
}

void battleLayout::FitField(float strip) {
  Camera* field = field_.get();
  if (!field || !(fieldSize_ > 0)) return;
  const float size = fieldSize_ / (1 - strip);
  Transform& t = field->transform();
  const Vector3 at = t.position();
  // The battle moves the camera in its Update; the shift goes on top of that once a frame, and
  // again when the window changes shape.
  const bool moved = (at - fieldWritten_).magnitude() > 1e-6f;
  if (!moved && std::fabs(strip - strip_) < 1e-6f) return;
  // A camera moved since the last write is taken to stand at its unshifted place; otherwise the
  // old shift is taken off first, or shifts would add up. That needs the size still on the camera,
  // so it comes before the new size is set.
  const Vector3 base = moved ? at : at - t.up() * (field->orthographicSize - fieldSize_);
  field->orthographicSize = size;
  strip_ = strip;
  // Example: size 5 and strip 0.2 give 5 / 0.8 = 6.25 and a shift of 1.25. The view then runs from
  // 5 below base to 7.5 above it, and its lower 80 percent shows the same 10 units as before.
  t.SetPosition(base + t.up() * (size - fieldSize_));
  fieldWritten_ = t.position();
}

void battleLayout::Place(float halfWidth, float halfHeight) {
  placedFor_ = {halfWidth, halfHeight};
  const float scale = layout::HudScale(halfWidth, halfHeight);
  for (Placed& p : pieces_) {
    GameObject* o = p.object.get();
    if (!o) continue;
    const Vector3 at = o->transform().position();
    const Vector2 to = layout::Anchored(p.authored, p.edge, halfWidth, halfHeight, scale);
    o->transform().SetPosition({to.x, to.y, at.z});
    o->transform().localScale = {scale, scale, 1};
  }
}

}  // namespace halvion
