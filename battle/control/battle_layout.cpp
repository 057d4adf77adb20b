#include "battle/control/battle_layout.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "ui/screen_scale.h"

namespace halvion {

namespace layout {
float AnchoredX(float x, Edge edge, float halfWidth) {
  return edge == Edge::Right ? halfWidth - (kReferenceHalfWidth - x) : -halfWidth + (x + kReferenceHalfWidth);
}

const std::vector<Piece>& BattlePieces() {
  static const std::vector<Piece> pieces = {
      {"pr", Edge::Right},      {"sub", Edge::Right},    {"def1", Edge::Right},   {"def2", Edge::Right},
      {"puase", Edge::Right},   {"trunEnd", Edge::Left}, {"option", Edge::Left},  {"autoSw", Edge::Left},
      {"disp", Edge::Left},     {"life", Edge::Left},    {"lifeRed", Edge::Left}, {"ap", Edge::Left},
      {"lifeView", Edge::Left}, {"Score", Edge::Left},   {"def1Per", Edge::Left}, {"def2Per", Edge::Left},
      {"mara", Edge::Left},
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
  Fit();
  for (const layout::Piece& p : layout::BattlePieces())
    if (GameObject* o = w.Find(p.name)) pieces_.push_back({o, o->transform().position().x, p.edge});
}

void battleLayout::LateUpdate() {
  Fit();
  Camera* cam = camera_.get();
  if (!cam) return;
  const int h = Screen::height();
  if (h <= 0) return;
  float halfWidth = cam->orthographicSize * static_cast<float>(Screen::width()) / static_cast<float>(h);
  if (std::fabs(halfWidth - placedFor_) < 1e-4f) return;
  Place(halfWidth);
}

void battleLayout::Fit() {
  // The interface shows the whole 9.6-unit-wide layout on a screen narrower than 960:544, as
  // the other screens do, so the stage select and the pause menu fit a tablet.
  if (Camera* cam = camera_.get())
    cam->orthographicSize = FittedOrthographicSize(Screen::width(), Screen::height());
}

void battleLayout::Place(float halfWidth) {
  placedFor_ = halfWidth;
  for (Placed& p : pieces_) {
    GameObject* o = p.object.get();
    if (!o) continue;
    Vector3 at = o->transform().position();
    o->transform().SetPosition({layout::AnchoredX(p.authoredX, p.edge, halfWidth), at.y, at.z});
  }
}

}  // namespace halvion
