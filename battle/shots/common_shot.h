#pragma once
// The one projectile record of every weapon: its side, owner, launch force, damage and
// blast, the visuals it carries from creation, the flip-book, its life time and the timed
// bomb mode, the contact rules that decide what it strikes and the explosion `Expl`.
// Moving behaviours derive from it and add how the shot flies.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "state/game_enums.h"

namespace halvion {

class baseUnit;
class BattleHost;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;

class commonShot : public Component {
 public:
  // ---- template values (defaults hold where a template sets nothing)
  std::string name_, nameEn, info;  // `name` in content: hangar texts
  int type = 0;                     // side: 0 player, otherwise enemy (the firing unit's Type)
  Vector2 acc;                      // launch force, set by the firing action
  TemplateRef ExplPrefab;           // explosion
  TemplateRef FirePrefab;           // muzzle effect spawned at creation
  TemplateRef Fire2Prefab;          // effect carried from creation
  float rapid = 10;                 // refire interval the weapon gets, weapon-clock units
  float speed = 40;                 // launch force magnitude
  float size = 1;                   // explosion particle size factor
  float lostTime = 13;              // seconds of life before the end routine
  int damege = 100;
  float hitBack = 5000;                   // knockback magnitude
  Ref<baseUnit> parent;                   // firing unit
  Ref<baseUnit> lockon;                   // homing target
  DefAction defAction = DefAction::None;  // the stance that counters this shot
  bool hitDestroy = true;                 // removed after exploding
  int oneShot = 1;                        // volleys per turn the weapon gets
  float round = 0;                        // blast radius; 0 = no area blast
  int playSE = -1;                        // fired sound, -1 none
  int expSE = 0;                          // explosion sound
  bool endExpl = false;                   // explode when the life time ends
  bool explMe = true;                     // explosions centred on the shot, else on the unit struck
  bool fall = false;                      // timed bomb: no contacts, explodes when its time ends
  float reloadTime = 3;                   // copied to the weapon when its volleys are spent
  TemplateRef EffectPrefab;               // trail attached at creation
  Ref<GameObject> EffectObj;              // the attached trail
  float effectSize = 1;                   // trail particle size factor
  float bure = 0;                         // random spread of the launch, +- degrees
  Color imageColor{1, 1, 1, 1};           // sprite tint of player-side shots
  std::vector<std::string> anmSp;         // flip-book frames, "sheet/name"
  int anmCount = 0, anmIntval = 8, anmIntvalDelta = 0;
  Ref<SpriteRenderer> mySr;

  // The battle this shot flies in, found once (a shot may explode before its first frame).
  BattleHost* Host();
  // The shot's physics body, found once; null without one.
  Rigidbody2D* Body();

  // Tint of enemy-side shots.
  static constexpr Color kEnemyTint{1, 0.8f, 0.9f, 1};

  // ---- hooks
  // The creation set-up; behaviours run their own after it (SetUp).
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerEnter2D(const Collision2D& c) override;

  // ---- operations
  bool PlayerSide() const { return type == 0; }
  // Removes the shot after 0.01 s.
  void Lost();
  // A timed bomb exploding after `time` seconds, whatever it touches.
  void FallTime(float time);
  // Ordinary end of life, started by the moving behaviours.
  Routine WaitAndOver();
  // End of a timed bomb.
  Routine FallAndOver();
  // `collision`: the trigger struck; `subObj`: the object struck by solid contact. Either may be null.
  void Expl(GameObject* collision, GameObject* subObj);
  // The behaviour's own state for the dump (nothing for a bare shot).
  virtual void DumpState(nlohmann::json& out) const {}
  // Kept for templates that name it; it changes nothing.
  void ParticleSize(GameObject* g, float size) {}

  // Sends the hit to every unit component of `target`.
  void HitObject(GameObject& target, Vector2 knockback);
  // The explosion effect at a point (when ExplPrefab is set), with or without its sound.
  void Explosion(Vector3 point, bool withSound = true);

  // The re-tint of a player-side shot's effects: (0.6 g, r, 0.9 b, 1).
  static Color PlayerEffectTint(Color c) { return {0.6f * c.g, c.r, 0.9f * c.b, 1}; }

 protected:
  // The shared set-up every behaviour runs when the shot comes into being.
  void CreationSetUp();
  // Behaviour's own set-up after the creation set-up. Nothing for a bare shot.
  virtual void SetUp() {}

 private:
  Ref<BattleHost> host_;
  Ref<Rigidbody2D> body_;
  bool bodyFound_ = false;
  void Finish(float effectDelay);
  std::vector<std::shared_ptr<const Sprite>> frames_;
  bool ended_ = false;  // one end routine has run
};

}  // namespace halvion
