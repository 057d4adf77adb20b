#pragma once
// Runs one hook of a component so that a fault in one behaviour does not end the game: an
// exception is caught, logged once with the object's name and the component's type, and the
// component is switched off. While the hook runs, the world knows whose hook it is (tweens
// made there belong to that component).
#include <exception>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace halvion {

// The component's class name without its namespaces ("Probe").
std::string ComponentTypeName(const Component& component);
// What follows a failed hook.
enum class HookFailure {
  SwitchOff,          // the component is switched off (its OnDisable runs)
  CallerSwitchesOff,  // Awake: the world switches it off without an OnDisable (it had no OnEnable)
  GoesOn,             // OnDisable, OnDestroy: the rest of the switch-off or destroy goes on
};

// Logs the failure once, naming the object and the component type, and acts on `then`.
void HookFailed(Component& component, std::string_view hook, std::string_view what, HookFailure then);

template <class Fn>
bool RunHook(Component& component, std::string_view hook, Fn&& fn,
             HookFailure then = HookFailure::SwitchOff) {
  World::HookOwner owner(component);
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    HookFailed(component, hook, e.what(), then);
  } catch (...) {
    HookFailed(component, hook, "an unknown exception", then);
  }
  return false;
}

}  // namespace halvion
