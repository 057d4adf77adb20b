/*
 * Turns the scene clock into a turn number and, when that number changes, enables the listed
 * effects whose type the turn names and disables the other listed ones. Start applies the current
 * turn at once through Update.
 */
#include "demo/effect_cycle.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/render/camera_effect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace halvion {

std::string EffectCycle::TypeOf(const CameraEffect& effect) const {
  for (const std::string& name : effects) {
    if (name.empty()) continue;
    const auto* info = ComponentRegistry::Global().Find(name);
    if (info && info->isType(effect)) return name;
  }
  return {};
}

void EffectCycle::Start() {
  for (const std::string& name : effects)
    if (!name.empty() && !ComponentRegistry::Global().Has(name))
      Log::Warning("EffectCycle on \"" + gameObject().name + "\": no component type \"" + name +
                   "\"; its turn shows none");
  Update();
}

void EffectCycle::Update() {
  if (effects.empty() || period <= 0) return;
  // With period 2 and three effects, 7 seconds gives floor(3.5) = 3 and 3 mod 3 = 0, the first
  // effect again.
  const double turns = std::floor(world().time().time / period);
  const int turn = static_cast<int>(std::fmod(turns, static_cast<double>(effects.size())));
  if (turn == turn_) return;
  turn_ = turn;
  for (CameraEffect* effect : gameObject().GetComponents<CameraEffect>()) {
    const std::string type = TypeOf(*effect);
    // An empty entry equals no type name, so its turn switches the listed effects off.
    if (!type.empty()) effect->SetEnabled(type == effects[turn]);
  }
}

}  // namespace halvion
