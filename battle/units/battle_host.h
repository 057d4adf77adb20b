#pragma once
// What the battle offers its units, shots and stage objects: they tell it what happened and
// ask what they need through this, never through the director's own fields. The director on
// the scene object "main" implements it; a unit finds it once through the world.
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace halvion {

class baseUnit;
class ball;
class Camera;
class GameObject;
class World;

class BattleHost : public Component {
 public:
  // ---- roster and turns (the host alone writes them)
  // Every unit of the battle; may hold destroyed units, readers skip them.
  virtual const std::vector<Ref<baseUnit>>& Roster() const = 0;
  // The slot whose turn it is: 0 the player, 1 the wingman when present, then the enemies.
  virtual int ActingSlot() const = 0;
  // How many turn slots there are: 2, or 3 with a wingman.
  virtual int SlotCount() const = 0;
  // A unit of the acting slot ran out of AP: the turn passes when no unit of that slot has any.
  virtual void SlotOutOfAp(baseUnit& unit) = 0;
  // The roster changed (a unit fell, was captured or arrived).
  virtual void RosterChanged() = 0;

  // ---- what happened
  // An enemy fell or was captured: counts toward the stage clear.
  virtual void EnemyDown(ball& unit) = 0;
  // A boss that is not the last fell (the stage clears with it).
  virtual void BossDown(ball& unit) = 0;
  // The last boss fell: the stage clears at once.
  virtual void LastBossDown(ball& unit) = 0;
  // The wingman is lost: one turn slot fewer.
  virtual void WingmanLost(ball& unit) = 0;
  // The player's own craft is falling: units ignore contacts from now on.
  virtual void PlayerFalling(ball& unit) = 0;
  // The start banner has left the screen: the battle begins.
  virtual void StartBannerDone() = 0;

  // ---- camera
  virtual void ShakeCamera(float seconds) = 0;
  virtual void LookAt(Vector3 pos) = 0;
  // A unit asks the camera to look at `pos`; `playerSide` units always get it at first.
  virtual void OfferViewPoint(Vector3 pos, bool playerSide) = 0;
  // How far the scope reaches (0 none).
  virtual void SetScoop(float reach) = 0;
  virtual Camera* BattleCamera() const = 0;
  // The camera that draws the interface layer (the scene's "Camera").
  virtual Camera* InterfaceCamera() const = 0;

  // ---- what units ask
  // The unit the camera follows (the player's own craft).
  virtual baseUnit* Followed() const = 0;
  // A message box freezes the battle.
  virtual bool Frozen() const = 0;
  // A battle is being fought: not stage select, not paused, no start banner.
  virtual bool Fighting() const = 0;
  // The player's craft is falling: no contact counts.
  virtual bool Invincible() const = 0;
  // The stage is cleared.
  virtual bool Cleared() const = 0;
  // The difficulty level of the stage select (0, 1, 2).
  virtual int Level() const = 0;
  // Physics steps since the battle started (the HUD's blink clock).
  virtual int PhysicsSteps() const = 0;
  // The top right corner of the stage, in world units.
  virtual Vector2 WorldBound() const = 0;
  // The meteor blocks alive.
  virtual const std::vector<Ref<GameObject>>& Meteors() const = 0;
  // One meteor more, while fewer than the stage's count are alive.
  virtual void Meteo() {}
  // The fire key of a pad mode holds the primary weapon down.
  virtual bool FireHeld() const = 0;

  // ---- the stage's scrolling
  // How fast the stage scrolls, 0 (held) to 1 (full).
  virtual float ScrollSpeed() const { return 1; }
  // Slows or restores the scroll; the one who calls it holds the scroll for this frame.
  virtual void SetScrollSpeed(float speed) {}
  // The lower left corner of the battle camera's view, in world units.
  virtual Vector2 MinWorldPoint() const { return {}; }
  // The stage select is showing (no battle yet), and the stage chosen there, 1-based.
  virtual bool SelectingStage() const = 0;
  virtual int StageNumber() const = 0;
};

// The host of the battle in `world`: the one on the scene object "main", else any; null
// without a battle.
BattleHost* FindBattleHost(World& world);

}  // namespace halvion
