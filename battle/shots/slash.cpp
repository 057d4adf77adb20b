/*
 * Spawns the slash effect at creation, then works on the firing craft every frame: one forward
 * drag, and a camera focus that is renewed each time.
 */
#include "battle/shots/slash.h"

#include <nlohmann/json.hpp>

#include "battle/shots/parent_craft.h"
#include "battle/units/spawn.h"
#include "state/resources_data.h"

namespace halvion {

namespace {
constexpr float kFocusAhead = 1;
constexpr float kEffectLife = 1;  // seconds the slash effect stays
}  // namespace

void slash::SetUp() {
  StartCoroutine(WaitAndOver());
  if (resourcesData* res = resourcesData::GetInstance())
    battle::Spawn(res->slashPrefab, transform().position(), transform().rotation(), kEffectLife);
}

void slash::Update() {
  ball* craft = shots::ParentCraft(*this);
  if (!craft) return;
  // The flag is set only once a craft is found, so frames without one do not use up the drag.
  if (!fst) {
    fst = true;
    shots::DragForward(*craft, kDrag);
  }
  shots::FocusAhead(*craft, kFocusAhead);
}

void slash::DumpState(nlohmann::json& out) const { out["fst"] = fst; }

}  // namespace halvion
