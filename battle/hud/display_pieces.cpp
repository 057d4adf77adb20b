/*
 * Adjusts scene objects for display: a text, a rotation, a sorting layer and the size of a quad.
 * The components work independently of each other. The text and the rotation are refreshed every
 * frame, whereas the layer is set once at start and the quad is sized in a single update that then
 * disables its component.
 */
#include "battle/hud/display_pieces.h"

#include <algorithm>
#include <string>

#include "battle/units/battle_host.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/renderable.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"

namespace halvion {

void score::Bind(ComponentRegistry& registry) {
  registry.Register<score>("score").Field("scoreText", &score::scoreText);
}

void score::Start() {
  if (GameObject* o = world().Find("main")) m = o->GetComponent<BattleHost>();
}

std::string score::Text() const {
  const BattleHost* director = m.get();
  if (director && director->SelectingStage()) return "Stage:" + std::to_string(director->StageNumber());
  return std::to_string(scoreText);
}

void score::LateUpdate() {
  if (GameObject* o = world().Find("Score"))
    if (auto* text = o->GetComponent<TextMesh>()) text->text = Text();
}

void BillBoard::Update() {
  if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
}

void TopMost::Start() {
  if (auto* r = GetComponent<Renderable>()) r->sortingLayerName = "Message";
}

void AutoScaleQuad::Bind(ComponentRegistry& registry) {
  registry.Register<AutoScaleQuad>("AutoScaleQuad")
      .Field("targetQuad", &AutoScaleQuad::targetQuad)
      .Field("scaleType", &AutoScaleQuad::scaleType)
      .Field("scalableMask", &AutoScaleQuad::scalableMask);
}

Camera* AutoScaleQuad::ViewCamera() const {
  // A camera on the same object wins over the main one.
  if (auto* own = GetComponent<Camera>()) return own;
  return Camera::main();
}

void AutoScaleQuad::Update() {
  Camera* cam = ViewCamera();
  GameObject* quad = targetQuad.get();
  // With no camera or no quad the component also switches itself off, so it does not try again
  // next frame.
  if (!cam || !quad) {
    SetEnabled(false);
    return;
  }
  // orthographicSize is half the view's height: a size of 5 at aspect 1.6 gives h = 10 and w = 10
  // * 1.6 * 1.3 = 20.8.
  const float h = 2 * cam->orthographicSize;
  const float w = h * cam->aspect() * kWidthMargin;
  Transform& t = quad->transform();
  if (scaleType == ScaleType::Box) {
    const float side = std::max(h, w);
    t.localScale = {side, side, 0};
  } else {
    t.localScale = {w, h, 0};
  }
  t.localPosition = {0, 0, 1};  // one unit ahead of the camera: its forward vector
  if (scalableMask && w > 0)
    if (auto* r = quad->GetComponent<Renderable>()) {
      // With h = 10 and w = 20 the vertical scale is 0.5 and the offset 0.25, which keeps the
      // sampled band centred.
      r->material().SetTextureScale("_MaskTex", {1, h / w});
      r->material().SetTextureOffset("_MaskTex", {0, (1 - h / w) * 0.5f});
    }
  SetEnabled(false);
}

}  // namespace halvion
