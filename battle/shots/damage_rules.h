#pragma once
// How a unit takes a hit, as plain functions of plain values: the shield, armour, knockback,
// the guard and evade stances and the back attack (ResolveHit), then the change of life
// itself (ApplyLifeChange). The unit gathers its values, calls these and applies the result.
#include <functional>

#include "platform/math.h"
#include "state/damege_info.h"
#include "state/game_enums.h"

namespace halvion::damage {

// The struck unit as the hit rules see it.
struct Target {
  int barrier = 0;                        // hits a shield still absorbs
  int Armor = 1;                          // taken off every hit
  DefAction defAction = DefAction::None;  // the unit's stance now
  float bougyoRitu = 30;                  // guard rating: a guarded hit costs damage x 100 / rating
  float kaihiRitu = 30;                   // evasion percentage
  float heading = 0;                      // degrees
  bool backAttackShowing = false;         // a back-attack message of this unit is still up
  bool mainBallExists = true;             // back attacks need the player's unit in play
  int damegePlus = 0;                     // running total of damage shown
};

enum class Message { None, Guard, Evade, BackAttack };

struct Outcome {
  bool absorbed = false;  // the shield took it: nothing else happens at all
  int barrier = 0;        // shield count afterwards
  Vector2 acc;            // knockback added to the unit's force of the frame
  int lifeChange = 0;     // handed to Damege (0 or negative)
  bool damaged = false;   // Damege is called (also with 0)
  bool showNumber = false;
  int number = 0;  // the number shown, also the new running total
  Message message = Message::None;
  int sound = -1;           // sound effect to play, -1 none
  bool backAttack = false;  // the blow was tripled from behind
};

// `evadeDraw` gives a whole number 0 ... 99 and is called only for a hit met by the evade stance.
Outcome ResolveHit(const Target& t, const DamegeInfo& d, const std::function<int()>& evadeDraw);

// The blow came from behind: the unit's heading is more than 120 degrees away from the
// direction the knockback came from.
bool FromBehind(float heading, Vector2 knockback);

// The unit as a change of life sees it.
struct LifeState {
  float life = 0;
  float maxLife = 10;
  float hokakuRitu = 0.2f;  // capture threshold as a part of maxLife
  bool clearFlag = false;   // the stage is won already
  float mutekiTime = 0;     // invulnerable while above 0
  bool enemySide = false;
  bool hasCaptureObj = false;
  EnemyAction enemyAction = EnemyAction::Stop;
};

struct LifeOutcome {
  bool applied = false;  // false: nothing changes at all
  float life = 0;
  bool wake = false;         // a sleeping enemy wakes (Find, aimed at the roster's first unit)
  bool smoke = false;        // weakened below the capture threshold
  bool captureMark = false;  // show the capture mark now
  bool dead = false;         // run the death check
  bool hitEffect = false;    // still alive: sound 27 and the hit spark
};

LifeOutcome ApplyLifeChange(const LifeState& s, int change);

}  // namespace halvion::damage
