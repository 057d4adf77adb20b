#pragma once
// The base set of weapon actions every battle body shares, over the unit: shots made from a
// template, the immediate patterns and the timed storms.
#include <string_view>

#include "battle/weapons/fire_rules.h"
#include "platform/content/registry.h"
#include "platform/math.h"
#include "platform/scene/routine.h"

namespace halvion {
class baseUnit;
class commonShot;
}  // namespace halvion

namespace halvion::weapons {

// A copy of the shot template at `at`, turned to `heading`, with the unit as parent and side;
// null when the template is missing or carries no shot.
commonShot* NewShot(baseUnit& craft, const TemplateRef& bullet, Vector3 at, float heading);
// The unit's weapon timing taken from a launched shot.
void TakeShotTiming(baseUnit& craft, const commonShot& shot);
// Launches one shot at `angle` as the immediate patterns do (upgrades applied).
commonShot* LaunchShot(baseUnit& craft, const TemplateRef& bullet, float angle, float heading);
// The weapon pattern switch of the base set.
void CommonWazaAction(baseUnit& craft, int waza, const TemplateRef& bullet);
void StopAction(baseUnit& craft, const TemplateRef& bullet);
void LaserAction(baseUnit& craft, const TemplateRef& bullet);
void FiveWayAction(baseUnit& craft, const TemplateRef& bullet);
void ThreeWayAction(baseUnit& craft, const TemplateRef& bullet);
void RaundAction(baseUnit& craft, const TemplateRef& bullet);
void BackAction(baseUnit& craft, const TemplateRef& bullet);
void FreeAction(baseUnit& craft, const TemplateRef& bullet);
void TwinAction(baseUnit& craft, const TemplateRef& bullet);
void PowerAction(baseUnit& craft, const TemplateRef& bullet);
void CallPowerAction(baseUnit& craft, const TemplateRef& bullet, float time);
void TagetAction(baseUnit& craft, const TemplateRef& bullet, Vector2 pos);
void MMisailAction(baseUnit& craft, const TemplateRef& bullet);
void DanmakuAction(baseUnit& craft, const TemplateRef& bullet);
void DanmakuAction2(baseUnit& craft, const TemplateRef& bullet);
void DanmakuAction3(baseUnit& craft, const TemplateRef& bullet);
void DanmakuAction4(baseUnit& craft, const TemplateRef& bullet);
// False (and nothing started) for a name that is no weapon routine.
bool StartWeaponRoutine(baseUnit& craft, std::string_view name, const TemplateRef& bullet, int n);
Routine DanmakuOver(baseUnit& craft, TemplateRef bullet, int n);
Routine DanmakuOver2(baseUnit& craft, TemplateRef bullet, int n);
Routine DanmakuOver3(baseUnit& craft, TemplateRef bullet, int n);
Routine DanmakuOver4(baseUnit& craft, TemplateRef bullet, int n);
Routine FinshOver(baseUnit& craft, TemplateRef bullet, int n);
// Storm routine `routine` (1 to 4) in `plan`'s rounds, each shot starting `spawnDistance` from
// the unit's centre (routine 4 keeps its own distance).
Routine Storm(baseUnit& craft, TemplateRef bullet, int routine, StormPlan plan, float spawnDistance);

}  // namespace halvion::weapons
