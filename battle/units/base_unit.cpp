/*
 * Finds and keeps the renderer, body and battle host a unit works with; without a body, drag and
 * impulses are skipped.
 */
#include "battle/units/base_unit.h"

#include "battle/units/battle_host.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderable.h"

namespace halvion {

baseUnit::baseUnit() = default;

void baseUnit::Create() {
  renderer = GetComponent<Renderable>();
  rb = GetComponent<Rigidbody2D>();
  if (Rigidbody2D* b = rb.get()) b->SetDrag(2.7f);
}

Rigidbody2D* baseUnit::body() const { return rb.get(); }

// Only a found host is kept, so a failed search is repeated on the next call.
BattleHost* baseUnit::host() {
  if (!host_) host_ = FindBattleHost(world());
  return host_.get();
}

void baseUnit::AddForce(Vector2 v) {
  if (Rigidbody2D* b = rb.get()) b->AddForce(v, ForceMode2D::Impulse);
}

}  // namespace halvion
