// The weapon actions of the base set under their own names: each forwards to weapons/.
#include <utility>

#include "battle/units/base_unit.h"
#include "battle/weapons/unit_weapons.h"

namespace halvion {

// `weapons::LaunchShot` and the timed routines come back through this method, so a pattern reaches
// the template copy by way of the unit. Null means that no shot was made, and callers must test
// for it.
commonShot* baseUnit::NewShot(const TemplateRef& bullet, Vector3 at, float heading) {
  return weapons::NewShot(*this, bullet, at, heading);
}
// Overwrites the unit's volley count, interval and reload time together, so after several launches
// the last shot's values stand.
void baseUnit::TakeShotTiming(const commonShot& shot) { weapons::TakeShotTiming(*this, shot); }
commonShot* baseUnit::LaunchShot(const TemplateRef& bullet, float angle, float heading) {
  return weapons::LaunchShot(*this, bullet, angle, heading);
}
// Picks the pattern and calls back one of the actions below on the same unit: for the laser the
// path is `LaserAction`, `weapons::LaserAction`, then one `LaunchShot` for each launch of the
// pattern.
void baseUnit::CommonWazaAction(int waza, const TemplateRef& bullet) {
  weapons::CommonWazaAction(*this, waza, bullet);
}
void baseUnit::StopAction(const TemplateRef& bullet) { weapons::StopAction(*this, bullet); }
void baseUnit::LaserAction(const TemplateRef& bullet) { weapons::LaserAction(*this, bullet); }
void baseUnit::FiveWayAction(const TemplateRef& bullet) { weapons::FiveWayAction(*this, bullet); }
void baseUnit::ThreeWayAction(const TemplateRef& bullet) { weapons::ThreeWayAction(*this, bullet); }
void baseUnit::RaundAction(const TemplateRef& bullet) { weapons::RaundAction(*this, bullet); }
void baseUnit::BackAction(const TemplateRef& bullet) { weapons::BackAction(*this, bullet); }
void baseUnit::FreeAction(const TemplateRef& bullet) { weapons::FreeAction(*this, bullet); }
void baseUnit::TwinAction(const TemplateRef& bullet) { weapons::TwinAction(*this, bullet); }
void baseUnit::PowerAction(const TemplateRef& bullet) { weapons::PowerAction(*this, bullet); }
// `time` is handed to the new shot's `FallTime`; it does not delay the launch.
void baseUnit::CallPowerAction(const TemplateRef& bullet, float time) {
  weapons::CallPowerAction(*this, bullet, time);
}
void baseUnit::TagetAction(const TemplateRef& bullet, Vector2 pos) {
  weapons::TagetAction(*this, bullet, pos);
}
void baseUnit::MMisailAction(const TemplateRef& bullet) { weapons::MMisailAction(*this, bullet); }
void baseUnit::DanmakuAction(const TemplateRef& bullet) { weapons::DanmakuAction(*this, bullet); }
void baseUnit::DanmakuAction2(const TemplateRef& bullet) { weapons::DanmakuAction2(*this, bullet); }
void baseUnit::DanmakuAction3(const TemplateRef& bullet) { weapons::DanmakuAction3(*this, bullet); }
void baseUnit::DanmakuAction4(const TemplateRef& bullet) { weapons::DanmakuAction4(*this, bullet); }
// The name is matched in weapons/, which then calls the virtual routine on this unit, so a derived
// unit's override is the one that starts.
bool baseUnit::StartWeaponRoutine(std::string_view name, const TemplateRef& bullet, int n) {
  return weapons::StartWeaponRoutine(*this, name, bullet, n);
}
// The template comes by value and is moved on, because the routine outlives this call and needs
// its own copy. The unit itself is passed by reference and must stay alive while the routine runs.
// The same holds for the four routines below.
Routine baseUnit::DanmakuOver(TemplateRef bullet, int n) {
  return weapons::DanmakuOver(*this, std::move(bullet), n);
}
Routine baseUnit::DanmakuOver2(TemplateRef bullet, int n) {
  return weapons::DanmakuOver2(*this, std::move(bullet), n);
}
Routine baseUnit::DanmakuOver3(TemplateRef bullet, int n) {
  return weapons::DanmakuOver3(*this, std::move(bullet), n);
}
Routine baseUnit::DanmakuOver4(TemplateRef bullet, int n) {
  return weapons::DanmakuOver4(*this, std::move(bullet), n);
}
Routine baseUnit::FinshOver(TemplateRef bullet, int n) {
  return weapons::FinshOver(*this, std::move(bullet), n);
}

}  // namespace halvion
