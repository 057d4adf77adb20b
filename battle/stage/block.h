#pragma once
// An obstacle of a stage. Units touching it are the unit's business; a shot's hit arrives as
// SetAcc and does what the obstacle's name says (breaks it, turns it into a bomb, wears a
// meteor down, blows up a laid mine). An optional label blinks in once at the start.
#include "battle/stage/stage_rules.h"
#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "state/damege_info.h"

namespace halvion {

class BattleHost;

class block : public Component, public HitTarget {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  int life = 0;          // meteor blocks only: hit points left
  Ref<GameObject> Info;  // label shown for a while at the start

  void Start() override;
  void Update() override;
  void SetAcc(DamegeInfo& d) override;
  stage::BlockKind kind() const { return stage::BlockKindOf(gameObject().name); }

 private:
  void Explode();  // the obstacles' explosion, 10 s
  void Break();
  void TurnIntoBomb();
  float labelTime_ = 0;
  bool gone_ = false;  // already destroyed by an earlier hit this frame
  Ref<BattleHost> host_;
};

}  // namespace halvion
