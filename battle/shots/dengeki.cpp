/*
 * Runs a chain of strikes as a coroutine: each jump searches the host's roster for a unit the
 * chain may take, creates a strike shot on it, then waits before jumping on from there. struck_
 * ties the steps together: it records the order of the jumps and keeps a unit from being taken
 * twice. The chain ends at the first jump that finds nobody, or after kMaxLinks jumps.
 */
#include "battle/shots/dengeki.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/units/base_unit.h"
#include "battle/units/battle_host.h"
#include "battle/units/spawn.h"
#include "platform/scene/world.h"
#include "state/class_tool_vectors.h"
#include "state/resources_data.h"

namespace halvion {

namespace {
constexpr float kSparkLife = 1;  // seconds the spark at the muzzle stays
}

void dengeki::SetUp() {
  StartCoroutine(WaitAndOver());
  if (resourcesData* r = resourcesData::GetInstance())
    battle::Spawn(r->dengekiPrefab, transform().position(), transform().rotation(), kSparkLife);
  StartCoroutine(WaitAndShot());
}

baseUnit* dengeki::NextLink(Vector3 from) const {
  BattleHost* director = const_cast<dengeki*>(this)->Host();
  if (!director) return nullptr;
  // Roster order decides, not distance: with units 2.0 and 0.5 away, the one listed first is
  // taken. A unit at exactly kReach is out of reach.
  for (const Ref<baseUnit>& r : director->Roster()) {
    baseUnit* u = r.get();
    if (!u || !u->alive() || u->life <= 0) continue;
    // The other side only: a player's chain strikes enemies, an enemy's the player's side.
    if ((u->Type == 0) == PlayerSide()) continue;
    if (std::any_of(struck_.begin(), struck_.end(), [u](const Ref<baseUnit>& s) { return s.get() == u; }))
      continue;
    if (ClassTool::GetLength(u->transform().position(), from) < kReach) return u;
  }
  return nullptr;
}

void dengeki::Strike(baseUnit& unit) {
  World& w = world();
  GameObject* o = w.Instantiate(Obj.name, unit.transform().position(), transform().rotation());
  if (!o) return;
  auto* s = o->GetComponent<commonShot>();
  if (!s) {
    w.Destroy(o);
    return;
  }
  // The strike takes over this shot's type and parent.
  s->type = type;
  s->parent = parent;
  s->lockon = &unit;
  s->FallTime(0);  // explodes at once on the unit
  w.Destroy(o, kStrikeLife);
}

Routine dengeki::WaitAndShot() {
  Vector3 from = transform().position();
  // If the shot lasts that long, the tenth strike comes about 1.8 s after the first, and
  // chainEnded_ follows 0.2 s later because the wait also comes after the last jump.
  for (int link = 0; link < kMaxLinks; ++link) {
    baseUnit* next = Obj.empty() ? nullptr : NextLink(from);
    if (!next) break;
    Ref<baseUnit> unit = next;
    // Recorded before the wait, as is its position, so the next search skips this unit and starts
    // from where it stood even if it has moved or gone by then.
    struck_.push_back(unit);
    from = next->transform().position();
    Strike(*next);
    co_await Wait{kLinkWait};
  }
  chainEnded_ = true;
}

void dengeki::DumpState(nlohmann::json& out) const {
  // Struck units by their place in the roster (-1 once gone).
  const BattleHost* director = const_cast<dengeki*>(this)->Host();
  nlohmann::json places = nlohmann::json::array();
  for (const Ref<baseUnit>& u : struck_) {
    // Stays -1 as well when there is no host to ask for a roster.
    int place = -1;
    if (director && u) {
      const auto& roster = director->Roster();
      for (size_t i = 0; i < roster.size(); ++i)
        if (roster[i].get() == u.get()) place = static_cast<int>(i);
    }
    places.push_back(place);
  }
  out["struck"] = places;
  out["chainEnded"] = chainEnded_;
}

}  // namespace halvion
