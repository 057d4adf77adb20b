// The player side's sight: which enemies the player's units can see. Hidden enemies are not
// drawn, locked on or followed.
#include "battle/ai/ai_rules.h"
#include "battle/ai/enemy_ai.h"
#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/physics/physics2d_kai.h"
#include "platform/render/renderable.h"
#include "state/class_tool_vectors.h"

namespace halvion {

namespace {
// Physics steps from the first showing of a unit until it is drawn (its 0.5 s appearance).
constexpr int kAppearedDelay = -26;

void Show(Renderable* r, bool shown) {
  if (r) r->SetEnabled(shown);
}
}  // namespace

void ai::FindEnemy(ball& craft, bool wingman) {
  BattleHost* d = craft.host();
  if (!d) return;
  Transform& me = craft.transform();
  const float cone = static_cast<float>(craft.lookRange) * ClassTool::kDegToRad;
  bool queried = false;  // the physics has been asked once in this pass
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* u = ref.get();
    if (!u) continue;
    bool playerSide = u->Type == 0;
    auto* b = dynamic_cast<ball*>(u);
    float hitTime = b ? b->hitTime : -1;
    if (ai::AlwaysSeen(playerSide, ai::Capturable(u->life, u->maxLife, u->hokakuRitu), hitTime)) {
      u->tmpLookFlag = true;
      continue;
    }
    Vector3 p = u->transform().position();
    Vector3 from = me.position();
    bool inCone = ClassTool::CheckLook(me.rotation(), from, p, cone);
    // Outside the cone the ray cannot matter and is not cast. The pass still asks the physics
    // once (a cast of no length when no ray is cast before it), so it takes in the colliders
    // made since its last query at the same moment as when every unit had its ray.
    if (!inCone) {
      if (!queried) Physics2DKai::LinecastNonAlloc(from.xy(), from.xy(), craft.rh.data());
      queried = true;
      u->tmpLookFlag = false;
      if (!ref.get()) return;
      continue;
    }
    queried = true;
    int hits = Physics2DKai::LinecastNonAlloc(from.xy(), p.xy(), craft.rh.data());
    bool block = false;
    for (int i = 0; i < hits; ++i)
      if (GameObject* o = craft.rh[i].gameObject.get(); o && o->CompareTag("block")) block = true;
    u->tmpLookFlag = ai::SeenThrough(inCone, hits, block);
    if (!ref.get()) return;  // the unit went while the pass ran
  }
  for (const Ref<baseUnit>& ref : d->Roster()) {
    baseUnit* u = ref.get();
    if (!u) continue;
    if (!wingman)
      u->lookFlag = u->tmpLookFlag;
    else if (u->tmpLookFlag)
      u->lookFlag = true;
    if (u->Type == 0) continue;
    auto* b = dynamic_cast<ball*>(u);
    if (!b) continue;  // a boss part is shown with its boss
    // A unit still making its entrance stays hidden whatever the sight says.
    bool shown = u->lookFlag && b->Delay <= kAppearedDelay;
    Show(u->renderer.get(), shown);
    Show(u->lifeBarRenderer.get(), shown);
    Show(u->lifeBarBackRenderer.get(), shown);
    Show(u->baseRenderer.get(), shown);
  }
}

}  // namespace halvion
