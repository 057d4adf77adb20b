#pragma once
// A boss fight in a real battle: the stage opened through the frame loop, its boss and the
// parts it carries, shots aimed at them and the player's craft flown into them.
#include <cmath>
#include <string>
#include <vector>

#include "battle/boss/parts.h"
#include "battle/shots/common_shot.h"
#include "platform/physics/rigidbody2d.h"
#include "state/class_tool_vectors.h"
#include "tests/battle/scenario_battle.h"

namespace halvion::testing {

class BossFight : public ScenarioBattle {
 public:
  ball* boss = nullptr;            // as taken; gone with the boss (hold a Ref to outlive it)
  std::vector<Ref<parts>> pieces;  // the boss's parts as it came; a destroyed one reads null

  // Opens stage `stage` as a campaign reaches it (past the first start, the director's stage
  // number set directly, so also a stage the select does not offer yet), waits through the
  // load and the start banner, then runs `settleFrames` more. False when it never started.
  bool Enter(int stage, int settleFrames) {
    record().first = 1;
    record().Save();
    w->LoadSceneNow("main");
    Frames(1);
    main* d = director();
    d->stagenumber = stage;
    d->StartLoad();
    if (!Until([&] { return !d->ismenu && !d->isstarted; }, 200)) return false;
    Frames(settleFrames);
    return true;
  }

  // Takes the first enemy of `type` as the boss, with the parts it carries now; null when the
  // battle has none.
  ball* TakeBoss(int type) {
    boss = EnemyOfType(type);
    pieces.clear();
    if (boss)
      for (parts* p : boss->gameObject().GetComponentsInChildren<parts>()) pieces.push_back(p);
    return boss;
  }

  parts* Named(const std::string& name) {
    for (const Ref<parts>& p : pieces)
      if (p && p->gameObject().name == name) return p.get();
    return nullptr;
  }
  int PartsLeft() const {
    int n = 0;
    for (const Ref<parts>& p : pieces) n += p ? 1 : 0;
    return n;
  }

  int ShotsOf(const baseUnit* shooter) {
    int n = 0;
    for (commonShot* s : w->FindObjectsOfType<commonShot>())
      if (s->alive() && s->parent.get() == shooter) ++n;
    return n;
  }

  // A player-side shot of `damage` launched at `target` from `distance` away, coming from the
  // side of the target away from the boss's centre.
  void ShootAt(baseUnit* target, int damage, float distance = 0.7f) {
    Vector3 at = target->transform().position();
    Vector3 away = at - boss->transform().position();
    away.z = 0;
    away = away / away.magnitude();
    Vector3 from = at + away * distance;
    // Forward is (-sin h, cos h).
    float heading = std::atan2(-(at - from).x, (at - from).y) * ClassTool::kRadToDeg;
    commonShot* s = Player()->NewShot(TemplateRef{"shot_basic"}, from, heading);
    ASSERT_NE(s, nullptr);
    s->damege = damage;
    s->acc = ClassTool::AddArrow(heading, s->speed);
  }

  // Puts the player's craft `distance` from the boss's centre, on the line at `degrees`
  // counter-clockwise from the boss's own x axis, flying at the centre at `speed`.
  void RamFrom(float degrees, float distance, float speed) {
    float a = (degrees + boss->transform().rotation()) * 3.14159265f / 180;
    Vector2 from{std::cos(a), std::sin(a)};
    Rigidbody2D* body = Player()->body();
    ASSERT_NE(body, nullptr);
    Vector3 at = boss->transform().position();
    body->SetPosition({at.x + distance * from.x, at.y + distance * from.y});
    body->SetVelocity({-speed * from.x, -speed * from.y});
  }
};

}  // namespace halvion::testing
