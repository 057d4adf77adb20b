/*
 * Traces a whole ray at once during set-up: CastRay walks a random number of segments, casting and
 * drawing each, until one meets something that Stops accepts. The shot itself is then moved to
 * that point, and Update only holds the camera on it for a while. The drawn segments are objects
 * of their own that fade out through RayBullet.
 */
#include "battle/shots/ray_shot.h"

#include <array>
#include <nlohmann/json.hpp>

#include "battle/shots/parent_craft.h"
#include "battle/shots/ray_bullet.h"
#include "platform/physics/physics2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_sheets.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
constexpr int kCastHits = 5;      // colliders one segment cast reports at most
constexpr int kSegmentOrder = 6;  // drawn with the shots
}  // namespace

void RayShot::SetUp() {
  StartCoroutine(WaitAndOver());
  CastRay();
}

bool RayShot::Stops(const GameObject& other) const {
  if (&other == &gameObject()) return false;
  // The ray starts from the shooter, whose own collider would otherwise end it at once. Other rays
  // do not stop it either.
  if (const baseUnit* shooter = parent.get(); shooter && &shooter->gameObject() == &other) return false;
  return other.GetComponent<RayShot>() == nullptr;
}

void RayShot::CastRay() {
  Physics2D& physics = Physics2D::Of(world());
  // The ray meets what its own body would meet.
  int mask = static_cast<int>(physics.layerMatrix().MaskOf(gameObject().layer()));
  Vector2 at = transform().position().xy();
  float direction = transform().rotation();
  // The integer Range leaves out its upper bound, so the + 1 makes kMostSegments possible.
  int n = Random::Range(kFewestSegments, kMostSegments + 1);
  for (int i = 0; i < n; ++i) {
    // The bends add up: with bure at 5, the third segment can be up to 15 degrees off the shot's
    // heading.
    if (bure > 0) direction += Random::Range(-bure, bure);
    Vector2 end = at + ClassTool::AddArrow(direction, kSegment);
    std::array<RaycastHit2D, kCastHits> hits;
    int found = physics.LinecastAll(at, end, hits, mask);
    // Drawn and recorded before the hits are looked at, so the segment that strikes something
    // still has its full length, past the hit point.
    DrawSegment(end, direction);
    segments_.push_back(end);
    for (int h = 0; h < found; ++h) {
      GameObject* other = hits[h].gameObject.get();
      if (!other || !Stops(*other)) continue;
      // The first accepted hit ends the ray, so this relies on the cast listing hits from the near
      // end.
      struckAt_ = hits[h].point;
      transform().SetPosition({hits[h].point.x, hits[h].point.y, 0});
      return;
    }
    // The next segment starts where this one ended. If none strikes anything, the shot stays at
    // its starting position.
    at = end;
  }
}

void RayShot::DrawSegment(Vector2 end, float direction) {
  // A ray without images is still cast and can strike; it is just not drawn.
  if (spriteImage.empty()) return;
  World& w = world();
  GameObject* o = w.CreateGameObject("Sprite");
  o->SetLayer(gameObject().layer());
  o->transform().SetPosition({end.x, end.y, 0});
  o->transform().SetRotation(direction);
  auto* sr = o->AddComponent<SpriteRenderer>();
  const std::string& image =
      spriteImage[static_cast<size_t>(Random::Range(0, static_cast<int>(spriteImage.size())))];
  sr->sprite = Sprites::Load(image);
  sr->sortingOrder = kSegmentOrder;
  sr->color = PlayerSide() ? imageColor : kEnemyTint;
  // The segment is not made a child of the shot, so it needs this component to remove itself.
  o->AddComponent<RayBullet>();
}

void RayShot::Update() {
  shown_ += Time::deltaTime();
  if (shown_ > kCameraFollow) return;
  if (ball* craft = shots::ParentCraft(*this)) craft->SetViewPoint(transform().position());
}

void RayShot::DumpState(nlohmann::json& out) const {
  nlohmann::json ends = nlohmann::json::array();
  for (Vector2 p : segments_) ends.push_back({p.x, p.y});
  out["segments"] = ends;
  // Null when the ray struck nothing, otherwise the x and y of the hit.
  out["struckAt"] = struckAt_ ? nlohmann::json{struckAt_->x, struckAt_->y} : nlohmann::json();
}

}  // namespace halvion
