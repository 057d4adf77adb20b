#pragma once
// A separately destructible piece of a boss (a turret or an armour plate): a child object of
// the boss tagged "eneBall", with its own life and two weapon slots. It fires with the boss
// in the boss's turn, takes every hit without defence, pays 100 gold when it is destroyed and
// goes (without gold) when the boss falls.
#include <nlohmann/json_fwd.hpp>

#include "battle/units/base_unit.h"
#include "battle/weapons/weapon.h"

namespace halvion {

class ComponentRegistry;
class SpriteRenderer;
class ball;

struct Collision2D;

class parts : public baseUnit {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);

  TemplateRef prBullet;  // primary template shot
  weapon prWeapon;
  TemplateRef subBullet;  // sub template shot
  weapon subWeapon;
  Ref<ball> parent;             // the boss carrying this part
  int damegePlus = 0;           // running damage total shown while the hit flash runs
  Ref<SpriteRenderer> mySr;     // the part's picture
  Ref<BattleHost> m;            // the battle director (the scene object "main")
  int prWaza = 0, subWaza = 0;  // fire pattern of each slot

  static constexpr int kGold = 100;              // paid when destroyed
  static constexpr float kHitFlash = 0.7f;       // seconds of red blink after a hit
  static constexpr float kSpawnDistance = 0.4f;  // storms start this far from the centre
  static constexpr int kBurstSound = 30;
  static constexpr float kClockRate = 10;  // the slots' clocks run at this rate

  void Start() override;
  void Update() override;

  // Fire a slot (no AP is paid). 1: not ready (or no shot) or a volley went; 0: the slot's
  // volleys are spent. The slots are filled once, at set-up. Only the base set of patterns
  // works (a craft's 9 to 14 do nothing on a part).
  int PrWazaAction();
  int SubWazaAction();

  // Storms with the part's round counts; a part has no fourth storm.
  Routine DanmakuOver(TemplateRef bullet, int n) override;
  Routine DanmakuOver2(TemplateRef bullet, int n) override;
  Routine DanmakuOver3(TemplateRef bullet, int n) override;
  Routine DanmakuOver4(TemplateRef bullet, int n) override;

  // A hit: no shield, armour, stance, back attack or knockback.
  void SetAcc(DamegeInfo& d) override;
  // Life change `v` (negative for damage); ignored once the part is down.
  void Damege(const Collision2D* collision, int v);
  // Removes the part: it stops acting at once, the object goes at the end of the frame.
  void Lost();

  // For the dump.
  nlohmann::json Dump() const;

 private:
  int Fire(weapon& slot, const TemplateRef& bullet, int waza);
};

}  // namespace halvion
