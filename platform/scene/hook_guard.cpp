/*
 * Reports a failed component hook in the log by object, class and hook name, and can switch the
 * component off afterwards.
 */
#include "platform/scene/hook_guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/log.h"
#include "platform/scene/game_object.h"

namespace halvion {

std::string ComponentTypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangled name comes from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // "halvion::testing::(anonymous namespace)::Probe" reads as "Probe".
  size_t depth = 0;
  // Scans backwards and skips bracketed parts, so "a::Box<b::Item>" gives "Box<b::Item>", not
  // "Item>".
  for (size_t i = name.size(); i-- > 0;) {
    char ch = name[i];
    if (ch == '>' || ch == ')') ++depth;
    if ((ch == '<' || ch == '(') && depth > 0) --depth;
    if (depth == 0 && ch == ':' && i > 0 && name[i - 1] == ':') return name.substr(i + 1);
  }
  return name;
}

void HookFailed(Component& component, std::string_view hook, std::string_view what, HookFailure then) {
  Log::Error("object \"" + component.gameObject().name + "\", component " + ComponentTypeName(component) +
             ": " + std::string(hook) + " failed (" + std::string(what) + ")" +
             (then == HookFailure::GoesOn ? "" : "; the component is switched off"));
  if (then != HookFailure::SwitchOff) return;
  // SetEnabled stores the flag before calling OnDisable, so an exception from there leaves the
  // component disabled and must not escape this handler.
  try {
    component.SetEnabled(false);
  } catch (...) {
    // Its OnDisable failed too; it is off all the same.
  }
}

}  // namespace halvion
